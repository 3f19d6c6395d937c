#include "game/GameApp.h"

#include "model/RandomSource.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// The first draw of a new game, as the game scene makes it.
std::int32_t firstDrawOfANewGame()
{
    RandomSource::seedForNewGame();
    return RandomSource::next();
}

// A host hands the seed over in the settings; the application applies it as it starts, and a
// driver's later `seed` changes it through the same entry.
TEST(GameApp, the_launch_settings_decide_the_seed_of_every_new_game)
{
    {
        GameApp app(GameApp::Settings{1234});
        ASSERT_TRUE(app.initInstance());
        ASSERT_TRUE(RandomSource::hasFixedSeed());
        const std::int32_t first = firstDrawOfANewGame();
        EXPECT_EQ(firstDrawOfANewGame(), first) << "every new game starts from the fixed seed";
        RandomSource::seed(1234);
        EXPECT_EQ(RandomSource::next(), first) << "as the seed itself seeds the draws";

        GameApp::useSeed(99);
        RandomSource::seed(99);
        const std::int32_t other = RandomSource::next();
        EXPECT_EQ(firstDrawOfANewGame(), other);
    }
    GameApp plain;
    ASSERT_TRUE(plain.initInstance());
    EXPECT_FALSE(RandomSource::hasFixedSeed()) << "no seed: the clock's, whatever an earlier launch fixed";
}

} // namespace
