/*
 * Checks the catalogue of levels: its order, maps, figure sets, pace and lookups. The catalogue
 * depends on the screen diagonal at the time it is constructed, so every test but the singleton
 * one builds a private catalogue through Catalogue, which sets the global for that moment only.
 * Private catalogues also let a test change a level's pace without touching the singleton's
 * levels. Map rows and the palette are shared rather than copied, so they are compared by address.
 */
#include "levels/LevelsContainer.h"
#include "app/DisplayGlobals.h"
#include "figures/FigureLibrary.h"
#include "levels/LevelMaps.h"
#include "levels/LevelsLoader.h"
#include "model/BlockColors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Builds a catalogue as a device with the given diagonal would, then puts the global back.
class Catalogue {
public:
    // mSaved is initialised before the body overwrites the global. The old value returns as soon
    // as the container is built, not in the destructor, so the rest of the test already runs with
    // the real diagonal.
    explicit Catalogue(float diagonal) : mSaved(TESSARI_GLOBAL_DISPLAY_DIAGONAL)
    {
        TESSARI_GLOBAL_DISPLAY_DIAGONAL = diagonal;
        mContainer = new LevelsContainer();
        TESSARI_GLOBAL_DISPLAY_DIAGONAL = mSaved;
    }
    ~Catalogue() { delete mContainer; }
    // A copy would hold the same raw pointer and delete the container a second time.
    Catalogue(const Catalogue&) = delete;
    Catalogue& operator=(const Catalogue&) = delete;
    // Gives a non-const pointer even from a const Catalogue, which is what lets the pace test
    // modify a level.
    LevelsContainer* operator->() const { return mContainer; }

private:
    float mSaved;
    LevelsContainer* mContainer;
};

} // namespace

TEST(LevelsContainer, thirteen_levels_in_order)
{
    struct Row {
        const char* name;
        unsigned int keyIndex;
        const std::string* map;
        int mapRows;
        int figures;
        float lineSpeed;
        float fillTime;
        bool largeBonus;
    };
    // The row's position is the level's id, and key indexes follow as (id + 1) * 100: SQUARE, with
    // id 3, has 400.
    const Row rows[] = {
        {"APPETIZER", 100, LevelMaps::sAppetizerSmall, 8, 8, 0.6f, 3.0f, true},
        {"TWIST", 200, LevelMaps::sTwistSmall, 8, 8, 0.6f, 3.0f, true},
        {"CROSS", 300, LevelMaps::sCross, 9, 8, 0.6f, 3.0f, true},
        {"SQUARE", 400, LevelMaps::sSquare, 15, 15, 0.9f, 2.0f, false},
        {"DOUBLE L", 500, LevelMaps::sDoubleL, 15, 15, 0.9f, 2.0f, false},
        {"CAKE", 600, LevelMaps::sCake, 12, 15, 0.9f, 2.0f, false},
        {"C++", 700, LevelMaps::sCPlusPlus, 21, 15, 0.9f, 2.0f, false},
        {"RECTS", 800, LevelMaps::sRects, 17, 15, 0.9f, 2.0f, false},
        {"PUZZLE", 900, LevelMaps::sPuzzle, 20, 15, 0.9f, 2.0f, false},
        {"STAIRS", 1000, LevelMaps::sStairs, 16, 15, 0.9f, 2.0f, false},
        {"T", 1100, LevelMaps::sT, 15, 15, 0.9f, 2.0f, false},
        {"LAYERS", 1200, LevelMaps::sLayers, 17, 15, 0.9f, 2.0f, false},
        {"SUNFLOWER", 1300, LevelMaps::sSunflower, 24, 15, 0.9f, 2.0f, false},
    };
    // 4.7 is below the 6.5 limit, so the first two rows expect the small maps.
    const Catalogue catalogue(4.7f);
    const FigureLibrary* library = FigureLibrary::singleton();
    std::vector<eng::RgbColor>* palette = &BlockColors::singleton()->mPalette;
    // Fatal, because the loop indexes mLevels by row number.
    ASSERT_EQ(catalogue->mLevels.size(), std::size(rows));
    for (unsigned int id = 0; id < std::size(rows); ++id) {
        const Row& row = rows[id];
        const LevelsLoader* level = catalogue->mLevels[id];
        EXPECT_EQ(level->mId, id);
        EXPECT_EQ(level->mName, row.name);
        EXPECT_EQ(level->mKeyIndex, row.keyIndex) << row.name;
        EXPECT_EQ(level->mMap, row.map) << row.name;
        EXPECT_EQ(level->mMapRows, row.mapRows) << row.name;
        EXPECT_EQ(level->mFiguresCount, row.figures) << row.name;
        ASSERT_EQ(level->mFigures.size(), static_cast<size_t>(row.figures)) << row.name;
        // The figure count tells which library set to compare with: 8 means the starter set, 15
        // the full one.
        const std::vector<FiguresContainer>& set = row.figures == 8 ? library->mStarterSet : library->mFullSet;
        for (size_t k = 0; k < set.size(); ++k)
            EXPECT_TRUE(level->mFigures[k].mRotations[0].equals(set[k].mRotations[0])) << row.name << " " << k;
        EXPECT_NE(level->mFigures.data(), set.data()) << "a level keeps its own copy";
        // Unlike the figures, the palette must be the very same object, so a colour changed there
        // shows in every level.
        EXPECT_EQ(level->mColors, palette) << row.name;
        EXPECT_EQ(level->mColorsCount, 5) << row.name;
        EXPECT_FLOAT_EQ(level->mInitialLineSpeed, row.lineSpeed) << row.name;
        EXPECT_FLOAT_EQ(level->mInitialFillTime, row.fillTime) << row.name;
        // mLineSpeed and mFillTime are the values that change during play; in a fresh catalogue
        // they still equal the initial pair.
        EXPECT_FLOAT_EQ(level->mLineSpeed, row.lineSpeed) << row.name;
        EXPECT_FLOAT_EQ(level->mFillTime, row.fillTime) << row.name;
        EXPECT_EQ(level->mLargeTimeBonus, row.largeBonus) << row.name;
        EXPECT_EQ(catalogue->level(static_cast<int>(id)), level);
    }
}

TEST(LevelsContainer, the_screen_diagonal_picks_the_first_two_maps)
{
    struct Case {
        float diagonal;
        const std::string* appetizer;
        int appetizerRows;
        const std::string* twist;
        int twistRows;
    };
    // 6.5 itself belongs to the large maps. It is exact as a float, so the 6.49 and 6.5 rows pin
    // the limit from both sides.
    const Case cases[] = {
        {-1.0f, LevelMaps::sAppetizerSmall, 8, LevelMaps::sTwistSmall, 8}, // no diagonal from start-up
        {6.49f, LevelMaps::sAppetizerSmall, 8, LevelMaps::sTwistSmall, 8},
        {6.5f, LevelMaps::sAppetizerLarge, 11, LevelMaps::sTwistLarge, 11},
        {10.1f, LevelMaps::sAppetizerLarge, 11, LevelMaps::sTwistLarge, 11},
    };
    for (const Case& c : cases) {
        const Catalogue catalogue(c.diagonal);
        EXPECT_EQ(catalogue->mLevels[0]->mMap, c.appetizer) << c.diagonal;
        EXPECT_EQ(catalogue->mLevels[0]->mMapRows, c.appetizerRows) << c.diagonal;
        EXPECT_EQ(catalogue->mLevels[1]->mMap, c.twist) << c.diagonal;
        EXPECT_EQ(catalogue->mLevels[1]->mMapRows, c.twistRows) << c.diagonal;
        // The third level keeps its one map at all diagonals.
        EXPECT_EQ(catalogue->mLevels[2]->mMap, LevelMaps::sCross) << c.diagonal;
    }
    EXPECT_EQ(LevelMaps::sTwistSmall[0].size(), 12u);
    EXPECT_EQ(LevelMaps::sTwistLarge[0].size(), 16u);
}

TEST(LevelsContainer, next_level_and_lookups_stay_inside_the_catalogue)
{
    const Catalogue catalogue(4.7f);
    EXPECT_EQ(catalogue->nextLevel(catalogue->mLevels[11])->mName, "SUNFLOWER");
    // Ids run from 0 to 12, so level 12 has no successor. Null means "no level" for nextLevel and
    // level alike, and callers have to expect it.
    EXPECT_EQ(catalogue->nextLevel(catalogue->mLevels[12]), nullptr);
    EXPECT_EQ(catalogue->nextLevel(catalogue->mLevels[0])->mName, "TWIST");
    EXPECT_EQ(catalogue->nextLevel(nullptr), nullptr);
    EXPECT_EQ(catalogue->level(-1), nullptr);
    EXPECT_EQ(catalogue->level(13), nullptr);
}

TEST(LevelsContainer, singleton_is_built_once)
{
    LevelsContainer* first = LevelsContainer::singleton();
    // The static is read after the call, so the check holds whether or not an earlier test has
    // already built the catalogue.
    EXPECT_EQ(LevelsContainer::pLevelsContainerSingleton, first);
    EXPECT_EQ(LevelsContainer::singleton(), first);
}

TEST(LevelsLoader, reset_board_times_restores_the_initial_pace)
{
    const Catalogue catalogue(4.7f);
    LevelsLoader* square = catalogue->mLevels[3];
    // What two boards cleared within time do to the pace.
    for (int cleared = 0; cleared < 2; ++cleared) {
        square->mLineSpeed *= 1.1f;
        square->mFillTime *= 1.035f;
    }
    // 0.9 * 1.1 * 1.1 is 1.089 and 2.0 * 1.035 * 1.035 is 2.14245. Repeated float multiplication
    // rounds at each step, hence the tolerance.
    EXPECT_NEAR(square->mLineSpeed, 1.089f, 1e-5f);
    EXPECT_NEAR(square->mFillTime, 2.0f * 1.035f * 1.035f, 1e-5f);
    square->resetBoardTimes();
    EXPECT_FLOAT_EQ(square->mLineSpeed, 0.9f);
    EXPECT_FLOAT_EQ(square->mFillTime, 2.0f);
}
