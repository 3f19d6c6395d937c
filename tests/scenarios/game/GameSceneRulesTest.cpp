// The rules of play through real games: fillings scored by the walking line, the multiplier and
// its cap, cleared boards, hunger's bonuses, time attack's unlocks, the end of time, restart.

#include "GameSceneFixture.h"

#include "filling/Filling.h"
#include "levels/LevelsContainer.h"

namespace {

class GameSceneRulesTest : public GameSceneTest {
protected:
    // A 3 × 3 filling of three vertical bars with its top-left tile at (column, top).
    void placeSquare(int column, int top)
    {
        for (int c = column; c < column + 3; ++c)
            placeBar(c, top, 3);
    }

    std::size_t fillings() const { return game()->mFilling->mFillings.size(); }

    // Waits for the walking line to remove every filling.
    void waitForRemoval()
    {
        ASSERT_TRUE(runUntil([this] { return fillings() == 0; }, 60.0f)) << "the line removed nothing in a minute";
        run("frames 1");
    }

    // Covers every free tile outside the given columns and rows, as earlier removals would have.
    void coverAllBut(int firstColumn, int lastColumn, int firstRow, int lastRow)
    {
        for (int x = 0; x < board().mWidth; ++x)
            for (int y = 0; y < board().mHeight; ++y)
                if (board().mTileStates[x][y] == TILE_FREE &&
                    (x < firstColumn || x > lastColumn || y < firstRow || y > lastRow))
                    board().mCovered[x][y] = true;
        board().updateBoardScene();
    }
};

TEST_F(GameSceneRulesTest, a_3x3_filling_scores_900_at_multiplier_1_and_raises_the_multiplier)
{
    play(2, "zen");
    const int created = plays(resources().soundFillingCreated);
    const int accepted = plays(resources().soundFigureAccepted);
    placeSquare(2, 2);
    ASSERT_EQ(fillings(), 1u);
    EXPECT_EQ(container().blocksCreated, 1);
    // The figure that closed the filling plays the filling's sound instead of its own.
    EXPECT_EQ(plays(resources().soundFillingCreated), created + 1);
    EXPECT_EQ(plays(resources().soundFigureAccepted), accepted + 2);

    const int removed = plays(resources().soundFillingRemoved);
    waitForRemoval();
    EXPECT_EQ(container().score, 900);
    EXPECT_EQ(container().multiplier, 2);
    EXPECT_EQ(container().largestBlock, 9);
    EXPECT_EQ(container().highestMultiplier, 2);
    EXPECT_EQ(plays(resources().soundFillingRemoved), removed + 1);
    EXPECT_EQ(board().mCoveredCount, 9);
    EXPECT_EQ(container().boardCoverage, 9 * 100 / board().mPlayableCount);
    // The points label rolls to the score of the filling inside the filling node.
    bool rolled = false;
    run("seconds 2.1");
    for (eng::Node* child : game()->mFilling->children())
        if (auto* label = dynamic_cast<NumberTickerLabel*>(child))
            rolled = rolled || label->string() == "900";
    EXPECT_TRUE(rolled);
    EXPECT_EQ(driver->dump().at("scoreBoard").at("multiplier"), "SCORE X2");
}

TEST_F(GameSceneRulesTest, a_filling_keeps_the_multiplier_it_was_created_with_and_the_cap_is_5)
{
    play(2, "zen");
    container().multiplier = 3;
    placeSquare(2, 2);
    container().multiplier = 5;
    waitForRemoval();
    EXPECT_EQ(container().score, 2700);
    EXPECT_EQ(container().multiplier, 5) << "the cap before the first cleared board";
}

TEST_F(GameSceneRulesTest, fragments_that_age_out_reset_the_multiplier)
{
    play(2, "zen");
    container().multiplier = 4;
    game()->onRemoveAllFragments();
    run("frames 1");
    EXPECT_EQ(container().multiplier, 1);
    EXPECT_EQ(driver->dump().at("scoreBoard").at("multiplier"), "SCORE X1");
    EXPECT_TRUE(shows("SHAPE LEFTOVERS REMOVED"));
}

// Clearing the board: + 10000, a cap of 10, the multiplier at least half of it, faster line
// and fill, and the same board again.
TEST_F(GameSceneRulesTest, the_cleared_board_adds_10000_raises_the_cap_and_speeds_and_starts_again)
{
    play(2, "zen");
    LevelsLoader& level = *game()->mLevel;
    const float lineSpeed = level.mLineSpeed;
    const float fillTime = level.mFillTime;
    coverAllBut(2, 4, 2, 5);
    const int left = board().mPlayableCount - board().mCoveredCount;
    ASSERT_EQ(left, 12); // columns 2 to 4 of rows 2 to 5
    for (int c = 2; c <= 4; ++c)
        placeBar(c, 2, 4);
    ASSERT_EQ(fillings(), 1u);
    const int cleared = plays(resources().soundBoardCleared);
    waitForRemoval();

    EXPECT_EQ(container().score, 1200 + 10000);
    EXPECT_EQ(container().maxMultiplier, 10);
    EXPECT_EQ(container().multiplier, 5);
    EXPECT_EQ(container().clearedCoverage, 100);
    EXPECT_EQ(container().boardCoverage, 0);
    // The game plays faster; the level catalogue keeps the pace it was loaded with.
    EXPECT_FLOAT_EQ(game()->mSession.pace.lineSpeed, lineSpeed * 1.1f);
    EXPECT_FLOAT_EQ(game()->mSession.pace.fillTime, fillTime * 1.035f);
    EXPECT_FLOAT_EQ(level.mLineSpeed, lineSpeed);
    EXPECT_FLOAT_EQ(level.mFillTime, fillTime);
    EXPECT_EQ(plays(resources().soundBoardCleared), cleared + 1);
    EXPECT_EQ(board().mCoveredCount, 0);
    for (int x = 0; x < board().mWidth; ++x)
        for (int y = 0; y < board().mHeight; ++y)
            EXPECT_NE(board().mTileStates[x][y], TILE_BLOCK);
    EXPECT_TRUE(shows("BOARD CLEARED"));
    EXPECT_TRUE(shows("PLAY FASTER STAGE WITH BIGGER SCORE BONUSES"));
    EXPECT_EQ(driver->dump().at("scoreBoard").at("multiplier"), "SCORE X5");

    // The next board's coverage counts on from 100, and the cap is now 10.
    container().multiplier = 10;
    placeSquare(2, 2);
    waitForRemoval();
    EXPECT_EQ(container().multiplier, 10);
    EXPECT_EQ(container().boardCoverage, 9 * 100 / board().mPlayableCount);
    run("seconds 1.5");
    EXPECT_EQ(driver->dump().at("scoreBoard").at("coverage"), std::to_string(100 + container().boardCoverage) + "%");

    // A restart puts the speeds back.
    game()->menuPauseCallback(nullptr);
    game()->menuRestartCallback(nullptr);
    EXPECT_FLOAT_EQ(level.mLineSpeed, lineSpeed);
    EXPECT_FLOAT_EQ(level.mFillTime, fillTime);
}

// Hunger on a level without the large bonuses: + 5 s per new filling (+ 3 s for a replacement),
// + 7 s per removal, + 10 s per cleared board; each bonus restarts the figure timeout.
TEST_F(GameSceneRulesTest, hungers_time_bonuses)
{
    play(4, "hunger");
    ASSERT_FALSE(game()->mLevel->mLargeTimeBonus);
    ScoreBoard& clock = *game()->mScoreBoard;
    run("seconds 1.5");

    int before = static_cast<int>(clock.mTimeLeft);
    placeBar(3, 3, 3);
    placeBar(4, 3, 3);
    before = static_cast<int>(clock.mTimeLeft);
    placeBar(5, 3, 3);
    ASSERT_EQ(fillings(), 1u);
    EXPECT_NEAR(clock.mTimeLeft, before + 5, 0.1f);
    EXPECT_TRUE(shows("+5 seconds"));
    EXPECT_LT(clock.mFigureTime, 0.1f);

    // A larger filling that swallows the first one counts as a replacement.
    placeBar(6, 3, 3);
    before = static_cast<int>(clock.mTimeLeft);
    placeBar(7, 3, 3);
    ASSERT_EQ(fillings(), 1u);
    EXPECT_TRUE(game()->mFilling->mFillings.front().replacement);
    EXPECT_NEAR(clock.mTimeLeft, before + 3, 0.1f);

    // Keep the clock from running out while the line comes round.
    clock.setuptGameTimer(GameContainer::GAME_TYPE_HUNGER, 100.0f);
    float atRemoval = 0.0f;
    ASSERT_TRUE(runUntil(
        [&] {
            if (fillings() == 0)
                return true;
            atRemoval = clock.mTimeLeft;
            return false;
        },
        60.0f));
    EXPECT_GT(clock.mTimeLeft, atRemoval + 6.0f);
    EXPECT_TRUE(shows("+7 seconds"));
}

TEST_F(GameSceneRulesTest, hunger_with_the_large_bonuses_gives_7_10_and_15_seconds)
{
    play(2, "hunger");
    ASSERT_TRUE(game()->mLevel->mLargeTimeBonus);
    ScoreBoard& clock = *game()->mScoreBoard;
    coverAllBut(2, 4, 2, 5);
    placeBar(2, 2, 3);
    placeBar(3, 2, 3);
    int before = static_cast<int>(clock.mTimeLeft);
    placeBar(4, 2, 3);
    EXPECT_NEAR(clock.mTimeLeft, before + 7, 0.1f);
    EXPECT_TRUE(shows("+7 seconds"));
    // The rest of the board: the row below the square.
    requireFigure({"XXX"});
    run(traceOf({{2, 5}, {3, 5}, {4, 5}}));
    ASSERT_EQ(fillings(), 1u) << "a 3 × 4 filling replaced the square";
    clock.setuptGameTimer(GameContainer::GAME_TYPE_HUNGER, 100.0f);
    waitForRemoval();
    // The removal that clears the board gives the cleared board's 15 s, not the removal's 10.
    EXPECT_EQ(container().clearedCoverage, 100);
    EXPECT_TRUE(shows("+15 seconds"));
    EXPECT_FALSE(shows("+10 seconds"));
}

TEST_F(GameSceneRulesTest, time_attack_above_49_percent_unlocks_the_next_level_once_and_saves)
{
    play(2, "time");
    LevelsLoader* next = LevelsContainer::singleton()->level(2);
    LevelsLoader* current = game()->mLevel;
    ASSERT_FALSE(container().isLevelUnlocked(next, GameContainer::GAME_TYPE_TIME_ATTACK));
    coverAllBut(1, 7, 2, 5); // 18 of 46 covered: 39 %
    placeSquare(5, 2); // + 9 tiles: 58 %
    waitForRemoval();
    EXPECT_TRUE(container().nextLevelUnlocked);
    EXPECT_TRUE(container().isLevelUnlocked(next, GameContainer::GAME_TYPE_TIME_ATTACK));
    EXPECT_TRUE(container().isLevelUnlocked(current, GameContainer::GAME_TYPE_ZEN));
    EXPECT_TRUE(container().isLevelUnlocked(current, GameContainer::GAME_TYPE_HUNGER));
    EXPECT_TRUE(shows("NEXT BOARD UNLOCKED"));
    int best = 0, cover = 0;
    container().getLevelScore(current, 240, GameContainer::GAME_TYPE_TIME_ATTACK, best, cover);
    EXPECT_EQ(best, 900);
    EXPECT_GT(cover, 49);

    // Another game of the level: the next one is open already, so each removal above 49 %
    // only saves.
    play(2, "time");
    coverAllBut(1, 7, 2, 5);
    container().multiplier = 2;
    placeSquare(5, 2);
    waitForRemoval();
    EXPECT_FALSE(container().nextLevelUnlocked);
    EXPECT_FALSE(shows("NEXT BOARD UNLOCKED"));
    container().getLevelScore(current, 240, GameContainer::GAME_TYPE_TIME_ATTACK, best, cover);
    EXPECT_EQ(best, 1800);
}

TEST_F(GameSceneRulesTest, time_attack_on_the_last_level_shows_last_board_unlocked)
{
    const int last = inspect::GameLaunch::levelCount();
    play(last, "time");
    ASSERT_EQ(container().getNextLevel(), nullptr);
    // Everything covered but a strip where a square fits.
    int column = -1, top = -1;
    for (int x = 0; x + 2 < board().mWidth && column < 0; ++x)
        for (int y = 0; y + 2 < board().mHeight && column < 0; ++y) {
            bool free = true;
            for (int dx = 0; dx < 3; ++dx)
                for (int dy = 0; dy < 3; ++dy)
                    free = free && board().mTileStates[x + dx][y + dy] == TILE_FREE;
            if (free) {
                column = x;
                top = y;
            }
        }
    ASSERT_GE(column, 0);
    coverAllBut(column, column + 2, top, top + 2);
    // One more tile left open, so the removal does not clear the board.
    bool opened = false;
    for (int x = 0; x < board().mWidth && !opened; ++x)
        for (int y = 0; y < board().mHeight && !opened; ++y)
            if (board().mCovered[x][y]) {
                board().mCovered[x][y] = false;
                opened = true;
            }
    board().updateBoardScene();
    placeSquare(column, top);
    waitForRemoval();
    EXPECT_TRUE(container().nextLevelUnlocked);
    EXPECT_TRUE(container().isLevelUnlocked(game()->mLevel, GameContainer::GAME_TYPE_ZEN));
    EXPECT_TRUE(shows("LAST BOARD UNLOCKED"));
}

// The end of time: one end sound by what the game reached.
TEST_F(GameSceneRulesTest, the_end_of_time_plays_one_sound_by_the_games_result)
{
    struct Case {
        const char* what;
        int clearedCoverage;
        bool unlocked;
        int score;
        const char* sound;
    };
    const Case cases[] = {
        {"coverage 100 or less", 100, false, 0, resources().soundSoftLose},
        {"more than 100", 101, false, 0, resources().soundSuccess},
        {"a level unlocked", 0, true, 0, resources().soundStinger},
        {"a new best score", 0, false, 5000, resources().soundStinger},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play(2, "hunger");
        container().clearedCoverage = c.clearedCoverage;
        container().nextLevelUnlocked = c.unlocked;
        container().score = c.score;
        const int soft = plays(resources().soundSoftLose);
        const int success = plays(resources().soundSuccess);
        const int stinger = plays(resources().soundStinger);
        run("seconds 31");
        EXPECT_EQ(plays(c.sound), (c.sound == resources().soundSoftLose  ? soft
                                   : c.sound == resources().soundSuccess ? success
                                                                         : stinger) +
                                      1);
        EXPECT_EQ(plays(resources().soundSoftLose) + plays(resources().soundSuccess) + plays(resources().soundStinger),
                  soft + success + stinger + 1);
        run("frames 30");
        EXPECT_EQ(driver->dump().at("scene"), "GameSummary");
    }
}

// The scene's operations of single events, called on their own as the filling and the score
// board would call them: each plays in the game the scene drives and shows what it did.
TEST_F(GameSceneRulesTest, the_scenes_event_operations_called_alone_play_in_its_game_and_show_it)
{
    play(2, "zen");
    const int removedSounds = plays(resources().soundFillingRemoved);
    container().multiplier = 2;
    FillBlockBox box(BoundingBox::fromSize(2, 2, 3, 3), &board());
    box.points = 900;
    box.multiplier = 3;
    bool removedAll = true;
    game()->onFilledBlockRemoved(box, removedAll);
    EXPECT_FALSE(removedAll);
    EXPECT_EQ(container().score, 2700);
    EXPECT_EQ(container().multiplier, 3);
    EXPECT_EQ(plays(resources().soundFillingRemoved), removedSounds + 1);

    // The timeout draws the next figure from the game's own draws.
    const auto drawsBefore = game()->mPlay->random.words();
    game()->onNextFigureTimeout();
    EXPECT_EQ(container().multiplier, 1);
    EXPECT_NE(game()->mPlay->random.words(), drawsBefore);
    EXPECT_LT(game()->mScoreBoard->mFigureTime, 0.1f);

    placeBar(2, 2, 3);
    ASSERT_GT(board().mBlockBatch->children().size(), 0u);
    const int cleared = plays(resources().soundBoardCleared);
    game()->onBoardClearedWithinTime();
    EXPECT_EQ(container().score, 2700 + 10000);
    EXPECT_EQ(container().maxMultiplier, 10);
    EXPECT_EQ(plays(resources().soundBoardCleared), cleared + 1);
    EXPECT_TRUE(board().mBlockBatch->children().empty()) << "the cleared grid's sprites went with it";
    EXPECT_TRUE(shows("BOARD CLEARED"));
    run("frames 1");
    EXPECT_EQ(driver->dump().at("scoreBoard").at("multiplier"), "SCORE X5");
    // Played outside its inputs and steps, the game is one its tile log cannot say.
    EXPECT_TRUE(game()->mInputLog.broken);
}

TEST_F(GameSceneRulesTest, restart_resets_exactly_the_per_game_state)
{
    play(2, "hunger");
    placeSquare(2, 2);
    container().multiplier = 3;
    container().maxMultiplier = 10;
    container().score = 4000;
    container().clearedCoverage = 100;
    container().boardCoverage = 20;
    container().nextLevelUnlocked = true;
    container().overallScore = 0;
    run("seconds 20");
    const float playTime = container().playTime;
    const int blocks = container().blocksCreated;
    const int drawn = container().figuresDrawn;

    run("key menu\nframes 1\ntap RESTART\nframes 1");
    EXPECT_FALSE(container().isPaused) << "the restart closes the overlay";
    EXPECT_EQ(game()->childByTag(GameScene::PAUSE_MENU_TAG), nullptr);
    EXPECT_EQ(container().overallScore, 0) << "the totals wait until the game is left";
    EXPECT_EQ(container().multiplier, 1);
    EXPECT_EQ(container().maxMultiplier, 5);
    EXPECT_EQ(container().score, 0);
    EXPECT_EQ(container().clearedCoverage, 0);
    EXPECT_EQ(container().boardCoverage, 0);
    EXPECT_EQ(fillings(), 0u);
    EXPECT_EQ(board().mTileStates[2][2], TILE_FREE);
    EXPECT_NEAR(game()->mScoreBoard->mTimeLeft, 30.0f, 0.1f);
    EXPECT_FALSE(game()->mLowTimeWarned);
    EXPECT_TRUE(shows("DRAW SHAPE"));
    // The statistics run on.
    EXPECT_GE(container().playTime, playTime);
    EXPECT_EQ(container().blocksCreated, blocks);
    EXPECT_EQ(container().figuresDrawn, drawn);
    EXPECT_TRUE(container().nextLevelUnlocked);
    EXPECT_FALSE(game()->mProgressSaved);
    run("seconds 2.5");
    EXPECT_EQ(driver->dump().at("scoreBoard").at("score"), "00000000");
    // Leaving adds both parts of the game: the 4000 before the restart and what came after.
    container().score = 300;
    run("key menu\nframes 1\ntap MAIN MENU\nframes 30");
    EXPECT_EQ(container().overallScore, 4300);
}

} // namespace
