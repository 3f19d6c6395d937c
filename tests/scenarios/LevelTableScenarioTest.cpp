// The level table: locks and saved results per mode and duration, unlocks across runs, dragging.

#include "menus/MenuSelectLevels.h"

#include "engine/director/Director.h"
#include "engine/menus/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "levels/LevelsContainer.h"
#include "menus/ColumnMenu.h"
#include "support/GameRun.h"

#include <gtest/gtest.h>

namespace {

using testsupport::GameRun;
using GT = GameContainer;

// Drives the level table through the scripted game and compares it with what the game has stored:
// which rows are open, which numbers they show, and how the table answers taps and drags. open()
// starts the program and taps its way to the table; row() then reads cells from the state dump,
// while screen() gives the live object for its scroll position and limits. Results and unlocks are
// written to the running game first, and the open() that follows starts the program again, so what
// the table shows has come through a restart.
struct Row {
    bool enabled;
    std::string score;
    std::string coverage;
};

LevelsLoader* level(int index)
{
    return LevelsContainer::singleton()->level(index);
}

class LevelTable : public testing::Test {
protected:
    // The assertion at the end leaves only open() when it fails, not the test that called it, so a
    // wrong screen is followed by further failures from the checks after it.
    void open(const std::vector<const char*>& path, testsupport::Device device = testsupport::kPhone)
    {
        run.start(device);
        run.toMainMenu();
        for (const char* item : path)
            run.tap(item);
        ASSERT_EQ(run.scene(), "MenuSelectLevels");
    }

    // The level's row as the table shows it: whether its four cells take taps, and its numbers.
    Row row(int index)
    {
        const nlohmann::json state = run.dump();
        const nlohmann::json& items = state.at("menuItems");
        const std::string name = level(index)->mName;
        // The name is the second of a row's four cells, so the search starts at 1 and stops two
        // short of the end. With the name at 5, cells 4 to 7 are checked, the score is read from 6
        // and the coverage from 7. Adding 2 to i, rather than taking 2 from the unsigned size,
        // keeps a very short list from wrapping round.
        for (std::size_t i = 1; i + 2 < items.size(); ++i) {
            if (items[i].at("text") != name)
                continue;
            const bool enabled = items[i].at("enabled").get<bool>();
            // All four cells must agree with the name's own state; the message numbers them 0 to 3
            // from the left.
            for (std::size_t k = i - 1; k <= i + 2; ++k)
                EXPECT_EQ(items[k].at("enabled").get<bool>(), enabled) << name << " cell " << k - i + 1;
            return {enabled, items[i + 1].at("text"), items[i + 2].at("text")};
        }
        // The empty row returned here reads as locked, which would satisfy a check for a locked
        // level, so the failure is recorded before returning.
        ADD_FAILURE() << "no row for " << name;
        return {};
    }

    MenuSelectLevels* screen()
    {
        // Only direct children of the running scene are looked at; the result is null on another
        // screen, so callers assert it before use.
        for (eng::Node* child : eng::Director::shared().runningScene()->children())
            if (auto* found = dynamic_cast<MenuSelectLevels*>(child))
                return found;
        return nullptr;
    }

    // Stores a result as a finished game would.
    void save(int index, GT::GAME_TYPE type, float seconds, int score, int cover)
    {
        // The level, mode and time are set before saving because they choose which table entry the
        // result belongs to: 240 seconds shows under 4 MINUTES, 360 under 6 MINUTES.
        GameContainer* game = run.game();
        game->currentLevel = level(index);
        game->gameType = type;
        game->gameTime = seconds;
        game->score = score;
        game->clearedCoverage = 0;
        game->boardCoverage = cover;
        game->saveLevelScore(false);
    }

    // The test framework builds a new fixture for each test, while repeated starts inside one test
    // go through this same driver and find what was saved earlier.
    GameRun run{"levels"};
};

TEST_F(LevelTable, on_a_fresh_install_only_time_attacks_first_level_is_open)
{
    const std::size_t levels = LevelsContainer::singleton()->mLevels.size();
    open({"TIME ATTACK MODE", "4 MINUTES"});
    EXPECT_TRUE(row(0).enabled);
    for (std::size_t i = 1; i < levels; ++i)
        EXPECT_FALSE(row(static_cast<int>(i)).enabled) << i;
    EXPECT_TRUE(run.showsItem("UNLOCK BY COVERING AT LEAST 50% OF THE LEVEL"));

    for (const char* mode : {"ZEN MODE", "HUNGER MODE"}) {
        SCOPED_TRACE(mode);
        open({mode});
        for (std::size_t i = 0; i < levels; ++i)
            EXPECT_FALSE(row(static_cast<int>(i)).enabled) << i;
        EXPECT_TRUE(run.showsItem("UNLOCK BY COVERING AT LEAST 50% OF THE LEVEL IN TIME ATTACK"));
    }
    // Locked rows do not react to a tap.
    EXPECT_EQ(run.items(true), (std::vector<std::string>{"BACK"}));
}

// Where nothing can be played the reason stands above the rows as well as at the end; where
// something can, only at the end.
TEST_F(LevelTable, the_unlock_rule_comes_first_when_every_level_is_locked)
{
    // Gives the positions of the rule's text in the item list and the position of the SCORE
    // heading. If the heading is missing its position becomes the list's size, and the checks that
    // the rule comes after it fail.
    const auto ruleRows = [&](const std::string& rule) {
        std::vector<std::size_t> at;
        const std::vector<std::string> items = run.items();
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i] == rule)
                at.push_back(i);
        const std::size_t header =
            static_cast<std::size_t>(std::find(items.begin(), items.end(), "SCORE") - items.begin());
        return std::make_pair(at, header);
    };
    open({"ZEN MODE"});
    auto [zen, zenHeader] = ruleRows("UNLOCK BY COVERING AT LEAST 50% OF THE LEVEL IN TIME ATTACK");
    // The count must stop the test when it is wrong, as the next lines index both entries.
    ASSERT_EQ(zen.size(), 2u);
    EXPECT_LT(zen[0], zenHeader);
    EXPECT_GT(zen[1], zenHeader);

    open({"TIME ATTACK MODE", "4 MINUTES"});
    auto [time, timeHeader] = ruleRows("UNLOCK BY COVERING AT LEAST 50% OF THE LEVEL");
    ASSERT_EQ(time.size(), 1u);
    EXPECT_GT(time[0], timeHeader);
}

// A tap on a locked row answers with the rule and the refusal sound, and starts nothing; a drag
// over the rows says nothing.
TEST_F(LevelTable, a_tap_on_a_locked_row_says_how_to_unlock_it)
{
    open({"HUNGER MODE"}, testsupport::kPhoneSmall);
    const std::string rule = "UNLOCK BY COVERING AT LEAST 50% OF THE LEVEL IN TIME ATTACK";
    const std::string name = level(1)->mName;
    float x = 0, y = 0;
    const nlohmann::json state = run.dump();
    for (const nlohmann::json& item : state.at("menuItems"))
        if (item.at("text") == name) {
            x = item.at("x").get<float>();
            // The dump measures y up from the bottom and touches measure it down from the top, so
            // in this window 320 high an item at 200 is touched at 120.
            y = 320.0f - item.at("y").get<float>();
        }
    // The same text also stands above and below the rows, so the text alone proves nothing; only a
    // label in the middle band, between 100 and 220, counts as the message.
    const auto showsMessage = [&] {
        const nlohmann::json shown = run.dump();
        for (const nlohmann::json& label : shown.at("labels"))
            if (label.at("text") == rule && label.at("y").get<float>() > 100 && label.at("y").get<float>() < 220)
                return true;
        return false;
    };
    const auto refusals = [] { return GameRun::plays(ResourcePath::get()->soundInvalidTile); };
    ASSERT_GT(x, 0.0f) << name;
    const std::string at = std::to_string(x) + "," + std::to_string(y);
    const std::string below = std::to_string(x) + "," + std::to_string(y + 60);
    // The drag comes before the tap, while the sound count is still 0, so the single refusal
    // counted later can only be the tap's.
    run.run("touch began 1:" + at + "\ntouch moved 1:" + below + "\ntouch ended 1:" + below + "\nframes 10");
    EXPECT_FALSE(showsMessage());
    EXPECT_EQ(refusals(), 0);

    run.run("touch began 1:" + at + "\nframes 1\ntouch ended 1:" + at + "\nseconds 0.5");
    EXPECT_TRUE(showsMessage());
    EXPECT_EQ(refusals(), 1);
    EXPECT_EQ(run.scene(), "MenuSelectLevels");
    // The message is temporary: it shows half a second after the tap and must be gone three
    // seconds later.
    run.run("seconds 3");
    EXPECT_FALSE(showsMessage());
}

TEST_F(LevelTable, shows_the_results_saved_for_the_chosen_mode_and_duration)
{
    // A first start is needed to have a game to save into; each open() below starts again and
    // reads the results back.
    run.start();
    save(0, GT::GAME_TYPE_TIME_ATTACK, 240, 1100, 51);
    save(0, GT::GAME_TYPE_TIME_ATTACK, 360, 2200, 62);
    save(0, GT::GAME_TYPE_HUNGER, 30, 3300, 73);
    save(0, GT::GAME_TYPE_ZEN, 0, 4400, 84);
    // Zen and hunger begin with every level locked, and this one unlock opens the first level in
    // both. Time attack needs none for that level.
    run.game()->unlockLevel(level(0), GT::GAME_TYPE_ZEN);

    struct Case {
        std::vector<const char*> path;
        const char* score;
        const char* coverage;
    };
    // Each saved result has its own figures, so one shown under the wrong mode or duration is
    // noticed. Nothing was saved for 8 minutes, which must give zeros and not a neighbour's score.
    const Case cases[] = {
        {{"TIME ATTACK MODE", "4 MINUTES"}, "1100", "51"},
        {{"TIME ATTACK MODE", "6 MINUTES"}, "2200", "62"},
        {{"TIME ATTACK MODE", "8 MINUTES"}, "0", "0"},
        {{"HUNGER MODE"}, "3300", "73"},
        {{"ZEN MODE"}, "4400", "84"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.back());
        open(c.path);
        const Row first = row(0);
        EXPECT_TRUE(first.enabled);
        EXPECT_EQ(first.score, c.score);
        EXPECT_EQ(first.coverage, c.coverage);
    }
}

TEST_F(LevelTable, a_time_attack_unlock_shows_on_the_next_run_for_its_modes)
{
    run.start();
    // What a time-attack game above 49 % on the first level writes.
    run.game()->unlockLevel(level(1), GT::GAME_TYPE_TIME_ATTACK);
    // Hunger mode follows the zen unlock, not the time attack one: below, its first level is open
    // while its second stays locked, although time attack has opened that one.
    run.game()->unlockLevel(level(0), GT::GAME_TYPE_ZEN);

    open({"TIME ATTACK MODE", "6 MINUTES"});
    EXPECT_TRUE(row(1).enabled);
    EXPECT_FALSE(row(2).enabled);
    open({"HUNGER MODE"});
    EXPECT_TRUE(row(0).enabled);
    EXPECT_FALSE(row(1).enabled);
}

TEST_F(LevelTable, back_returns_to_the_duration_choice_in_time_attack_and_home_otherwise)
{
    open({"TIME ATTACK MODE", "4 MINUTES"});
    run.tap("BACK");
    EXPECT_EQ(run.scene(), "MenuTimeAttack");
    open({"ZEN MODE"});
    run.tap("BACK");
    EXPECT_EQ(run.scene(), "MenuMain");
}

TEST_F(LevelTable, a_table_taller_than_the_window_drags_between_its_limits_and_its_hint_fades)
{
    open({"ZEN MODE"}, testsupport::kPhoneSmall);
    MenuSelectLevels* table = screen();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->mScrollEnabled);
    EXPECT_TRUE(run.showsItem("SCROLL DOWN FOR MORE LEVELS"));
    const float low = table->lowestTableY();
    const float high = table->highestTableY();
    EXPECT_FLOAT_EQ(table->mLevelsMenu->position().y, low);
    // The title row starts just inside the top edge (the readability scenarios check the rest).
    float top = -1e9f;
    // Cell positions are centres relative to the menu, so half the height is added to find a
    // cell's upper edge, and the highest of these belongs to the title row.
    for (eng::Node* cell : table->mLevelsMenu->children())
        top = std::max(top, low + cell->position().y + cell->contentSize().height / 2);
    EXPECT_LE(top, 320.0f);
    EXPECT_GT(top, 320.0f - table->mRowHeight);

    // Down at the start: the table stays; the finger must come back before it follows up.
    run.run("touch began 1:240,100\ntouch moved 1:240,140");
    EXPECT_FLOAT_EQ(table->mLevelsMenu->position().y, low);
    EXPECT_FALSE(table->mHintVisible);
    run.run("touch moved 1:240,110");
    EXPECT_FLOAT_EQ(table->mLevelsMenu->position().y, low);
    run.run("touch moved 1:240,60"); // 40 up from where it was last in range
    EXPECT_FLOAT_EQ(table->mLevelsMenu->position().y, low + 40);
    // Far up: held at the top limit.
    run.run("touch moved 1:240,-2000\ntouch ended 1:240,-2000\nseconds 0.5");
    EXPECT_FLOAT_EQ(table->mLevelsMenu->position().y, high);
    // The hint's flag drops as soon as the drag starts, but its opacity takes time to reach zero,
    // hence the half second run before this check.
    EXPECT_EQ(table->mScrollHint->opacity(), 0);
}

TEST_F(LevelTable, a_table_that_fits_has_no_hint_and_does_not_drag)
{
    open({"ZEN MODE"}, testsupport::kTabletHd);
    MenuSelectLevels* table = screen();
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(table->mScrollEnabled);
    EXPECT_FALSE(run.showsItem("SCROLL DOWN FOR MORE LEVELS"));
    const float y = table->mLevelsMenu->position().y;
    // A drag of 400 upwards would show any movement, even a limited one.
    run.run("touch began 1:500,700\ntouch moved 1:500,300\ntouch ended 1:500,300");
    EXPECT_FLOAT_EQ(table->mLevelsMenu->position().y, y);
}

} // namespace
