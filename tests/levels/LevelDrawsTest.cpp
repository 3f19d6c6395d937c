/*
 * Checks how a level picks its next figure and colour from seeded random numbers. drawSequence
 * turns the pointers a level hands out into indexes, which the tests compare with lrand48, with
 * the level's counts and with a second run. The generator is shared state, so a test seeds it
 * before calling drawSequence.
 */
#include "levels/LevelsContainer.h"
#include "levels/LevelsLoader.h"
#include "model/BlockColors.h"
#include "model/RandomSource.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

namespace {

// (figure index, colour index) of `count` draws, figure first as the game scene draws them.
std::vector<std::pair<long, long>> drawSequence(LevelsLoader* level, int count)
{
    std::vector<std::pair<long, long>> draws;
    for (int i = 0; i < count; ++i) {
        const FiguresContainer* figure = level->getNextFiguresContainer();
        const eng::RgbColor* colour = level->getNextFiguresColor();
        // Subtracting the start of each vector gives the index. The level must have figures and
        // colours, as the getters return null without them.
        draws.emplace_back(figure - level->mFigures.data(), colour - level->mColors->data());
    }
    return draws;
}

} // namespace

TEST(LevelDraws, figure_then_colour_follow_the_seeded_sequence)
{
    LevelsLoader* level = LevelsContainer::singleton()->mLevels[3];
    RandomSource::seed(20261223);
    const auto draws = drawSequence(level, 50);

    // The reference run starts only after all 50 draws are gathered, so the two never mix on
    // lrand48's process-wide state. Figures take the 1st, 3rd and 5th numbers, colours the 2nd,
    // 4th and 6th, and so on.
    srand48(20261223);
    for (const auto& [figure, colour] : draws) {
        EXPECT_EQ(figure, lrand48() % 15);
        EXPECT_EQ(colour, lrand48() % 5);
    }
}

TEST(LevelDraws, every_figure_and_colour_comes_up_and_nothing_else)
{
    // These two levels cover both figure sets, the one of 8 and the one of 15.
    for (int id : {0, 12}) {
        LevelsLoader* level = LevelsContainer::singleton()->mLevels[id];
        RandomSource::seed(1);
        std::set<long> figures, colours;
        for (const auto& [figure, colour] : drawSequence(level, 2000)) {
            ASSERT_GE(figure, 0);
            ASSERT_LT(figure, level->mFiguresCount);
            ASSERT_GE(colour, 0);
            ASSERT_LT(colour, level->mColorsCount);
            figures.insert(figure);
            colours.insert(colour);
        }
        EXPECT_EQ(static_cast<int>(figures.size()), level->mFiguresCount) << level->mName;
        EXPECT_EQ(static_cast<int>(colours.size()), 5) << level->mName;
    }
}

TEST(LevelDraws, a_fixed_seed_makes_every_new_game_draw_the_same)
{
    LevelsLoader* level = LevelsContainer::singleton()->mLevels[5];
    RandomSource::fixSeed(99);
    ASSERT_TRUE(RandomSource::hasFixedSeed());
    RandomSource::seedForNewGame();
    const auto first = drawSequence(level, 20);
    RandomSource::seedForNewGame();
    EXPECT_EQ(drawSequence(level, 20), first);

    // The fixed seed would outlast this test, so it is released for the ones that follow.
    RandomSource::releaseSeed();
    EXPECT_FALSE(RandomSource::hasFixedSeed());
}

TEST(LevelDraws, a_level_without_figures_or_colours_draws_nothing)
{
    // A level points at the palette it is given, so this vector is declared first and outlives the
    // level.
    std::vector<eng::RgbColor> noColours;
    LevelsLoader empty(0, 100, "EMPTY", nullptr, 0, {}, noColours, 1.0f, 1.0f, false);
    EXPECT_EQ(empty.getNextFiguresContainer(), nullptr);
    EXPECT_EQ(empty.getNextFiguresColor(), nullptr);
}
