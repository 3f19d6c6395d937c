// The game summary's rows and buttons as a finished game leaves the container.

#include "menus/GameSummary.h"

#include "levels/LevelsContainer.h"
#include "support/GameRun.h"

#include <gtest/gtest.h>

namespace {

using testsupport::GameRun;

class SummaryScreen : public testing::Test {
protected:
    void SetUp() override
    {
        run.start();
        run.toMainMenu();
    }

    // A game of `level` ended with these results; the summary is shown as the game shows it.
    void finish(int level, bool nextUnlocked)
    {
        GameContainer* game = run.game();
        game->currentLevel = LevelsContainer::singleton()->level(level);
        game->gameType = GameContainer::GAME_TYPE_TIME_ATTACK;
        game->gameTime = 360.0f;
        game->score = 12300;
        game->clearedCoverage = 200;
        game->boardCoverage = 40;
        game->newHighScore = true;
        game->nextLevelUnlocked = nextUnlocked;
        game->playTime = 3725.0f;
        game->blocksCreated = 7;
        game->largestBlock = 24;
        game->figuresDrawn = 31;
        game->highestMultiplier = 6;
        game->overallTime = 90061.0f;
        game->overallScore = 45600;
        GameSummary::showGameSummary();
        run.run("seconds 0.6");
        ASSERT_EQ(run.scene(), "GameSummary");
    }

    GameRun run{"summary"};
};

TEST_F(SummaryScreen, shows_every_row_of_the_game_and_of_all_games)
{
    finish(0, true);
    const std::string name = LevelsContainer::singleton()->level(0)->mName;
    EXPECT_EQ(run.items(), (std::vector<std::string>{
                               "PLAY AGAIN",
                               "MAIN MENU",
                               "NEXT BOARD",
                               name,
                               " ",
                               " ",
                               "SCORE",
                               "12300",
                               "HIGH SCORE",
                               "COVERAGE",
                               "240%",
                               "NEXT BOARD UNLOCKED",
                               "TIME PLAYED",
                               "1:2:05",
                               " ",
                               "BLOCKS CREATED",
                               "7",
                               " ",
                               "LARGEST BLOCK",
                               "24",
                               " ",
                               "FIGURES DRAWN",
                               "31",
                               " ",
                               "HIGHEST MULTIPLIER",
                               "6",
                               " ",
                               "OVERALL TIME",
                               "1 day 1:1:01",
                               " ",
                               "OVERALL SCORE",
                               "45600",
                               " ",
                           }));
    // Only the three buttons take taps.
    EXPECT_EQ(run.items(true), (std::vector<std::string>{"PLAY AGAIN", "MAIN MENU", "NEXT BOARD"}));
}

TEST_F(SummaryScreen, next_board_only_when_this_game_unlocked_it_and_a_next_level_exists)
{
    struct Case {
        int level;
        bool unlocked;
        bool shown;
    };
    const int last = static_cast<int>(LevelsContainer::singleton()->mLevels.size()) - 1;
    const Case cases[] = {{0, true, true}, {0, false, false}, {last, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        finish(c.level, c.unlocked);
        EXPECT_EQ(run.showsItem("NEXT BOARD"), c.shown);
        EXPECT_EQ(run.showsItem("NEXT BOARD UNLOCKED"), c.shown);
        const std::vector<std::string> items = run.items();
        // Row 3's third cell is a blank caption when nothing was unlocked.
        const auto coverage = std::find(items.begin(), items.end(), "240%");
        ASSERT_NE(coverage, items.end());
        EXPECT_EQ(*(coverage + 1), c.shown ? "NEXT BOARD UNLOCKED" : " ");
    }
}

TEST_F(SummaryScreen, main_menu_leads_home_without_a_click)
{
    finish(0, false);
    run.clearAudio();
    run.tap("MAIN MENU");
    EXPECT_EQ(run.scene(), "MenuMain");
    EXPECT_EQ(GameRun::count(run.audioCalls(), "playEffect"), 0u);
}

} // namespace
