#include "driver/GlLibraryHold.h"

#include "engine/base/Log.h"

#include <SDL.h>

namespace driver {

void GlLibraryHold::untilExit()
{
    // Both are reference counts inside SDL; with the library already loaded, loading it again
    // only counts, so the driver chosen for the open surface stays the one in use.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || SDL_GL_LoadLibrary(nullptr) != 0)
        eng::logWarning("cannot hold the GL driver loaded (%s)", SDL_GetError());
}

} // namespace driver
