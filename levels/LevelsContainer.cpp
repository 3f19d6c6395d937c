#include "levels/LevelsContainer.h"

#include "app/DisplayGlobals.h"
#include "figures/FigureLibrary.h"
#include "levels/BlockColors.h"
#include "levels/LevelMaps.h"
#include "levels/LevelsLoader.h"

#include <iterator>

LevelsContainer* LevelsContainer::pLevelsContainerSingleton = nullptr;

LevelsContainer* LevelsContainer::singleton()
{
    if (!pLevelsContainerSingleton)
        pLevelsContainerSingleton = new LevelsContainer();
    return pLevelsContainerSingleton;
}

bool LevelsContainer::isLargeScreen(float diagonalInches)
{
    return diagonalInches >= 6.5f;
}

LevelsContainer::LevelsContainer()
{
    const bool large = isLargeScreen(TESSARI_GLOBAL_DISPLAY_DIAGONAL);
    FigureLibrary* library = FigureLibrary::singleton();
    std::vector<eng::RgbColor>& palette = BlockColors::singleton()->mPalette;
    const std::vector<FiguresContainer>& starter = library->mStarterSet;
    const std::vector<FiguresContainer>& full = library->mFullSet;

    struct Row {
        const char* name;
        const std::string* map;
        int rows;
        const std::vector<FiguresContainer>* figures;
        float lineSpeed;
        float fillTime;
        bool largeTimeBonus;
    };
    // The first three levels teach the game: fewer figures, a slower line and larger bonuses.
    const Row table[] = {
        {"APPETIZER", large ? LevelMaps::sAppetizerLarge : LevelMaps::sAppetizerSmall,
         large ? static_cast<int>(std::size(LevelMaps::sAppetizerLarge))
               : static_cast<int>(std::size(LevelMaps::sAppetizerSmall)),
         &starter, 0.6f, 3.0f, true},
        {"TWIST", large ? LevelMaps::sTwistLarge : LevelMaps::sTwistSmall,
         large ? static_cast<int>(std::size(LevelMaps::sTwistLarge))
               : static_cast<int>(std::size(LevelMaps::sTwistSmall)),
         &starter, 0.6f, 3.0f, true},
        {"CROSS", LevelMaps::sCross, static_cast<int>(std::size(LevelMaps::sCross)), &starter, 0.6f, 3.0f, true},
        {"SQUARE", LevelMaps::sSquare, static_cast<int>(std::size(LevelMaps::sSquare)), &full, 0.9f, 2.0f, false},
        {"DOUBLE L", LevelMaps::sDoubleL, static_cast<int>(std::size(LevelMaps::sDoubleL)), &full, 0.9f, 2.0f, false},
        {"CAKE", LevelMaps::sCake, static_cast<int>(std::size(LevelMaps::sCake)), &full, 0.9f, 2.0f, false},
        {"C++", LevelMaps::sCPlusPlus, static_cast<int>(std::size(LevelMaps::sCPlusPlus)), &full, 0.9f, 2.0f, false},
        {"RECTS", LevelMaps::sRects, static_cast<int>(std::size(LevelMaps::sRects)), &full, 0.9f, 2.0f, false},
        {"PUZZLE", LevelMaps::sPuzzle, static_cast<int>(std::size(LevelMaps::sPuzzle)), &full, 0.9f, 2.0f, false},
        {"STAIRS", LevelMaps::sStairs, static_cast<int>(std::size(LevelMaps::sStairs)), &full, 0.9f, 2.0f, false},
        {"T", LevelMaps::sT, static_cast<int>(std::size(LevelMaps::sT)), &full, 0.9f, 2.0f, false},
        {"LAYERS", LevelMaps::sLayers, static_cast<int>(std::size(LevelMaps::sLayers)), &full, 0.9f, 2.0f, false},
        {"SUNFLOWER", LevelMaps::sSunflower, static_cast<int>(std::size(LevelMaps::sSunflower)), &full, 0.9f, 2.0f,
         false},
    };

    unsigned int id = 0;
    for (const Row& row : table) {
        // Saved keys name a level by 100, 200, ... 1300.
        const unsigned int keyIndex = (id + 1) * 100;
        mLevels.push_back(new LevelsLoader(id, keyIndex, row.name, row.map, row.rows, *row.figures, palette,
                                           row.lineSpeed, row.fillTime, row.largeTimeBonus));
        ++id;
    }
}

LevelsContainer::~LevelsContainer()
{
    for (LevelsLoader* level : mLevels)
        delete level;
}

LevelsLoader* LevelsContainer::level(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= mLevels.size())
        return nullptr;
    return mLevels[static_cast<size_t>(index)];
}

LevelsLoader* LevelsContainer::nextLevel(const LevelsLoader* current) const
{
    if (!current)
        return nullptr;
    return level(static_cast<int>(current->mId) + 1);
}
