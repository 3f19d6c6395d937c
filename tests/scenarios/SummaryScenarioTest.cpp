// The game summary's rows and buttons as a finished game leaves the container.

#include "menus/GameSummary.h"

#include "levels/LevelsContainer.h"
#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using testsupport::GameRun;

// Writes the results of a finished game straight into the run's container, opens the summary from
// them and reads the screen back as texts and positions. The fixture brings a run to the main menu
// before each test, and finish fills the container and checks that the summary has become the
// running scene. The order matters: the fields are written before showGameSummary is called, and
// the items are read after some frames have run. One test sets a single field itself, and another
// starts the run again on other devices.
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
        // The summary shows one figure for both: 200 from cleared boards and 40 from the current
        // one read as "240%".
        game->clearedCoverage = 200;
        game->boardCoverage = 40;
        game->newHighScore = true;
        game->nextLevelUnlocked = nextUnlocked;
        // 3725 seconds are 3600 + 2 * 60 + 5, shown as "1:2:05": the seconds are padded to two
        // digits, the minutes are not.
        game->playTime = 3725.0f;
        game->blocksCreated = 7;
        game->largestBlock = 24;
        game->figuresDrawn = 31;
        game->highestMultiplier = 6;
        // 86400 + 3600 + 60 + 1 seconds, so each unit is one and the text is "1 day 1:1:01".
        game->overallTime = 90061.0f;
        game->overallScore = 45600;
        GameSummary::showGameSummary();
        run.run("seconds 0.6");
        // A failed ASSERT returns from this helper only, and it compiles here because finish
        // returns void.
        ASSERT_EQ(run.scene(), "GameSummary");
    }

    GameRun run{"summary"};
};

TEST_F(SummaryScreen, shows_every_row_of_the_game_and_of_all_games)
{
    finish(0, true);
    const std::string name = LevelsContainer::singleton()->level(0)->mName;
    // The three buttons come first, then the table row by row with three cells each: caption,
    // value, note. A cell without text is still an item, a single space, so a row with nothing to
    // note keeps its place in the list.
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
    // The last level has no level after it, so even an unlock reported by the game shows neither
    // the button nor the note there.
    const Case cases[] = {{0, true, true}, {0, false, false}, {last, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The cases follow one another in the same run, so the second and third summary open from
        // the one before, not from the main menu.
        finish(c.level, c.unlocked);
        EXPECT_EQ(run.showsItem("NEXT BOARD"), c.shown);
        EXPECT_EQ(run.showsItem("NEXT BOARD UNLOCKED"), c.shown);
        const std::vector<std::string> items = run.items();
        // Row 3's third cell is a blank caption when nothing was unlocked.
        const auto coverage = std::find(items.begin(), items.end(), "240%");
        ASSERT_NE(coverage, items.end());
        // The cell is found relative to "240%", so the check does not depend on how many items
        // stand before the table.
        EXPECT_EQ(*(coverage + 1), c.shown ? "NEXT BOARD UNLOCKED" : " ");
    }
}

TEST_F(SummaryScreen, a_game_that_never_raised_the_multiplier_shows_it_at_one)
{
    // finish would write 6 here, so this test sets the one field it needs and shows the summary
    // itself.
    run.game()->highestMultiplier = 0;
    GameSummary::showGameSummary();
    run.run("seconds 0.6");
    const std::vector<std::string> items = run.items();
    const auto row = std::find(items.begin(), items.end(), "HIGHEST MULTIPLIER");
    ASSERT_NE(row, items.end());
    EXPECT_EQ(*(row + 1), "1");
}

// Each row reads as one line: "HIGH SCORE" beside its score rather than a column's width away,
// and the table and the buttons stand around the window's middle, not against its left edge.
TEST_F(SummaryScreen, rows_read_together_and_the_screen_is_centred)
{
    for (const testsupport::Device device : {testsupport::kPhoneSmall, testsupport::kPhoneHd}) {
        SCOPED_TRACE(device.width);
        // SetUp has already started the run on its default device; each pass starts it again on
        // another one and has to reach the main menu anew before finish.
        run.start(device);
        run.toMainMenu();
        finish(0, true);
        const float w = static_cast<float>(device.width);
        std::map<std::string, nlohmann::json> at;
        // Kept in a variable because the loop walks a reference into it, which must outlive the
        // loop's header.
        const nlohmann::json state = run.dump();
        for (const nlohmann::json& item : state.at("menuItems"))
            at.emplace(item.at("text").get<std::string>(), item);
        // A missing text fails the expectation and counts as 0, where at() alone would throw and
        // hide the later checks.
        const auto x = [&](const std::string& text) {
            EXPECT_TRUE(at.count(text)) << text;
            return at.count(text) ? at.at(text).at("x").get<float>() : 0.0f;
        };
        ASSERT_TRUE(at.count("12300") && at.count("HIGH SCORE"));
        EXPECT_EQ(at.at("12300").at("y"), at.at("HIGH SCORE").at("y"));
        // x grows to the right, so the caption may start at most a quarter of the window after the
        // score; 200 in a window 800 wide.
        EXPECT_LT(x("HIGH SCORE") - x("12300"), w / 4);
        EXPECT_LT(x("SCORE"), x("12300"));
        // The table: its widest caption left of the middle and its notes right of it, about as
        // far; the buttons: the middle one on the middle.
        EXPECT_NEAR(w / 2 - x("HIGHEST MULTIPLIER"), x("NEXT BOARD UNLOCKED") - w / 2, w / 6);
        EXPECT_NEAR(x("MAIN MENU"), w / 2, w / 20);
        EXPECT_LT(x("PLAY AGAIN"), x("MAIN MENU"));
        EXPECT_LT(x("MAIN MENU"), x("NEXT BOARD"));
    }
}

TEST_F(SummaryScreen, main_menu_leads_home_without_a_click)
{
    finish(0, false);
    // The taps and screens on the way here may have made sounds of their own; only calls after
    // this point are counted.
    run.clearAudio();
    run.tap("MAIN MENU");
    EXPECT_EQ(run.scene(), "MenuMain");
    EXPECT_EQ(GameRun::count(run.audioCalls(), "playEffect"), 0u);
}

} // namespace
