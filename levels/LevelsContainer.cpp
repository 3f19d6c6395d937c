/*
 * Builds the fixed catalogue of levels and owns it. The constructor turns each table row into a
 * LevelsLoader, joining a map from LevelMaps with a figure set from the library and the shared
 * palette. A level's id equals its index in mLevels, and nextLevel() depends on that.
 */
#include "levels/LevelsContainer.h"

#include "figures/FigureLibrary.h"
#include "levels/LevelMaps.h"
#include "levels/LevelsLoader.h"
#include "model/BlockColors.h"

#include <cstddef>
#include <string>

namespace {

// A built-in map: its first row and how many rows it has.
struct Map {
    // Not owned: points at the first element of a LevelMaps array.
    const std::string* rows;
    int count;
};

// Takes the array by reference so that N is deduced and the count follows the map's real length, 9
// for sCross.
template <std::size_t N>
Map mapOf(const std::string (&rows)[N])
{
    return {rows, static_cast<int>(N)};
}

} // namespace

LevelsContainer* LevelsContainer::pLevelsContainerSingleton = nullptr;

// Exactly 6.5 inches already counts as large.
bool LevelsContainer::isLargeScreen(float diagonalInches)
{
    return diagonalInches >= 6.5f;
}

// The screen size changes only the maps of the first two levels; the other rows are the same on
// both.
LevelsContainer::LevelsContainer(bool large)
{
    FigureLibrary* library = FigureLibrary::singleton();
    std::vector<eng::RgbColor>& palette = BlockColors::singleton()->mPalette;
    const std::vector<FiguresContainer>& starter = library->mStarterSet;
    const std::vector<FiguresContainer>& full = library->mFullSet;

    struct Row {
        const char* name;
        Map map;
        const std::vector<FiguresContainer>* figures;
        float lineSpeed;
        float fillTime;
        bool largeTimeBonus;
    };
    // The first three levels teach the game: fewer figures, a slower line and larger bonuses.
    const Row table[] = {
        {"APPETIZER", large ? mapOf(LevelMaps::sAppetizerLarge) : mapOf(LevelMaps::sAppetizerSmall), &starter, 0.6f,
         3.0f, true},
        {"TWIST", large ? mapOf(LevelMaps::sTwistLarge) : mapOf(LevelMaps::sTwistSmall), &starter, 0.6f, 3.0f, true},
        {"CROSS", mapOf(LevelMaps::sCross), &starter, 0.6f, 3.0f, true},
        {"SQUARE", mapOf(LevelMaps::sSquare), &full, 0.9f, 2.0f, false},
        {"DOUBLE L", mapOf(LevelMaps::sDoubleL), &full, 0.9f, 2.0f, false},
        {"CAKE", mapOf(LevelMaps::sCake), &full, 0.9f, 2.0f, false},
        {"C++", mapOf(LevelMaps::sCPlusPlus), &full, 0.9f, 2.0f, false},
        {"RECTS", mapOf(LevelMaps::sRects), &full, 0.9f, 2.0f, false},
        {"PUZZLE", mapOf(LevelMaps::sPuzzle), &full, 0.9f, 2.0f, false},
        {"STAIRS", mapOf(LevelMaps::sStairs), &full, 0.9f, 2.0f, false},
        {"T", mapOf(LevelMaps::sT), &full, 0.9f, 2.0f, false},
        {"LAYERS", mapOf(LevelMaps::sLayers), &full, 0.9f, 2.0f, false},
        {"SUNFLOWER", mapOf(LevelMaps::sSunflower), &full, 0.9f, 2.0f, false},
    };

    unsigned int id = 0;
    // Row order decides identity: APPETIZER gets id 0 and key 100, CAKE id 5 and key 600.
    // Inserting or moving a row would make saved keys point at other levels, so new rows belong at
    // the end.
    for (const Row& row : table) {
        // Saved keys name a level by 100, 200, ... 1300.
        const unsigned int keyIndex = (id + 1) * 100;
        mLevels.push_back(new LevelsLoader(id, keyIndex, row.name, row.map.rows, row.map.count, *row.figures, palette,
                                           row.lineSpeed, row.fillTime, row.largeTimeBonus));
        ++id;
    }
}

// Pointers handed out by level() and nextLevel() are borrowed and end with the container.
LevelsContainer::~LevelsContainer()
{
    for (LevelsLoader* level : mLevels)
        delete level;
}

LevelsLoader* LevelsContainer::level(int index) const
{
    // The negative test comes first because the cast would turn -1 into a huge unsigned number.
    if (index < 0 || static_cast<size_t>(index) >= mLevels.size())
        return nullptr;
    return mLevels[static_cast<size_t>(index)];
}

// After the last level, id 12, this asks for index 13 and gets null, as it does for a null current
// level.
LevelsLoader* LevelsContainer::nextLevel(const LevelsLoader* current) const
{
    if (!current)
        return nullptr;
    return level(static_cast<int>(current->mId) + 1);
}
