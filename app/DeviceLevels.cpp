// The level catalogue of this device: the LevelsContainer members that read the display diagonal
// start-up publishes. They live here, with start-up, so that levels/ includes nothing of app/.
#include "app/DisplayGlobals.h"
#include "levels/LevelsContainer.h"

LevelsContainer* LevelsContainer::singleton()
{
    if (!pLevelsContainerSingleton)
        pLevelsContainerSingleton = new LevelsContainer();
    return pLevelsContainerSingleton;
}

LevelsContainer::LevelsContainer() : LevelsContainer(isLargeScreen(TESSARI_GLOBAL_DISPLAY_DIAGONAL)) {}
