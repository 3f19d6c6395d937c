// Faults a player met, each played through the driver as the player met it: a restart that
// showed the old score, a false "HIGH SCORE", HOW TO PLAY that resumed the game and counted its
// totals early, a "PLAY FASTER" board that did not, and summary totals older than the game.

#include "GameSceneFixture.h"

#include "filling/Filling.h"
#include "levels/LevelsContainer.h"

namespace {

class PlayerFaultsTest : public GameSceneTest {
protected:
    void placeSquare(int column, int top)
    {
        for (int c = column; c < column + 3; ++c)
            placeBar(c, top, 3);
    }

    std::size_t fillings() const { return game()->mFilling->mFillings.size(); }

    // Frames until the line has removed every filling; the removal's frame is the last one run.
    void waitForRemoval()
    {
        ASSERT_TRUE(runUntil([this] { return fillings() == 0; }, 60.0f)) << "the line removed nothing in a minute";
    }

    std::string shownScore() { return driver->dump().at("scoreBoard").at("score").get<std::string>(); }

    // A fresh store: no best scores, no totals.
    void freshTotals()
    {
        container().overallScore = 0;
        container().overallCover = 0;
        container().overallTime = 0.0f;
    }
};

// The score board was still rolling to 900 when RESTART set it to 0; the roll, frozen by the
// pause, came back on resume and ended on the old number.
TEST_F(PlayerFaultsTest, restart_during_a_roll_shows_the_new_games_score)
{
    play(2, "zen");
    placeSquare(2, 2);
    waitForRemoval();
    ASSERT_EQ(container().score, 900);
    run("frames 5\nkey back\nframes 1\ntap RESTART\nseconds 3");
    EXPECT_EQ(container().score, 0);
    EXPECT_EQ(shownScore(), "00000000");
}

// A restart saved the first part's 900 as the best; the restarted game, of 0 points, beat
// nothing, yet the summary said HIGH SCORE and the stinger played.
TEST_F(PlayerFaultsTest, a_restarted_game_that_beats_nothing_is_no_high_score)
{
    play(2, "hunger");
    placeSquare(2, 2);
    waitForRemoval();
    ASSERT_EQ(container().score, 900);
    run("key back\nframes 1\ntap RESTART\nframes 1");
    EXPECT_FALSE(container().newHighScore);
    const int stingers = plays(resources().soundStinger);
    run("seconds 32");
    ASSERT_EQ(driver->dump().at("scene"), "GameSummary");
    EXPECT_FALSE(container().newHighScore);
    EXPECT_FALSE(shows("HIGH SCORE"));
    EXPECT_EQ(plays(resources().soundStinger), stingers);
}

// HOW TO PLAY from the pause overlay came back to a running clock with no overlay, and the trip
// added the game's totals, so nothing after it reached them.
TEST_F(PlayerFaultsTest, how_to_play_comes_back_paused_and_the_totals_are_added_once_with_all_of_the_game)
{
    play(2, "time");
    freshTotals();
    container().score = 700;
    run("key back\nframes 1\ntap HOW TO PLAY\nframes 30");
    ASSERT_EQ(driver->dump().at("scene"), "MenuTutorial");
    EXPECT_EQ(container().overallScore, 0);
    run("key back\nframes 30");
    ASSERT_NE(game(), nullptr);
    EXPECT_TRUE(container().isPaused);
    EXPECT_NE(game()->childByTag(GameScene::PAUSE_MENU_TAG), nullptr) << "the overlay is still up";
    const float left = game()->mScoreBoard->mTimeLeft;
    run("seconds 2");
    EXPECT_FLOAT_EQ(game()->mScoreBoard->mTimeLeft, left) << "the clock stands still";

    run("tap RESUME\nseconds 2");
    container().score = 1200;
    run("key back\nframes 1\ntap MAIN MENU\nframes 30");
    EXPECT_EQ(container().overallScore, 1200) << "the points after the trip count, once";
    EXPECT_NEAR(container().overallTime, container().playTime, 0.01f);
}

// The cleared board's message announces a faster board, but the line restarted at the old speed
// before the speed was raised.
TEST_F(PlayerFaultsTest, the_board_after_play_faster_is_swept_faster)
{
    play(2, "zen");
    const float speed = game()->mFilling->mWalkSpeed;
    ASSERT_GT(speed, 0.0f);
    for (int x = 0; x < board().mWidth; ++x)
        for (int y = 0; y < board().mHeight; ++y)
            if (board().mTileStates[x][y] == TILE_FREE && (x < 2 || x > 4 || y < 2 || y > 5))
                board().mCovered[x][y] = true;
    board().updateBoardScene();
    for (int c = 2; c <= 4; ++c)
        placeBar(c, 2, 4);
    waitForRemoval();
    ASSERT_EQ(container().clearedCoverage, 100);
    ASSERT_TRUE(shows("PLAY FASTER STAGE WITH BIGGER SCORE BONUSES"));
    EXPECT_FLOAT_EQ(game()->mFilling->mWalkSpeed, speed * 1.1f);
    const nlohmann::json state = driver->dump();
    const double levelSpeed = state.at("container").at("currentLevel").at("lineSpeed").get<double>();
    EXPECT_FLOAT_EQ(state.at("gameScene").at("session").at("lineSpeed").get<float>(),
                    static_cast<float>(levelSpeed) * 1.1f)
        << "the game is faster, the level as loaded";
    // And the line really moves at it.
    const float x = game()->mFilling->mLineX;
    run("frames 6");
    EXPECT_NEAR(game()->mFilling->mLineX - x, speed * 1.1f * 0.1f, 0.5f);
}

// The first time-attack game's unlock took the totals at that moment: OVERALL TIME 3:33 beside
// TIME PLAYED 4:00.
TEST_F(PlayerFaultsTest, the_summary_totals_include_the_whole_game)
{
    play(2, "time");
    freshTotals();
    container().clearedCoverage = 100; // the first removal passes the unlock threshold
    placeSquare(2, 2);
    waitForRemoval();
    ASSERT_TRUE(container().nextLevelUnlocked);
    run("seconds 250");
    ASSERT_EQ(driver->dump().at("scene"), "GameSummary");
    EXPECT_GE(container().overallTime, container().playTime);
    EXPECT_GE(container().overallScore, container().score);
    EXPECT_GE(container().overallCover, container().clearedCoverage + container().boardCoverage);
}

} // namespace
