// The game from a keyboard alone: the arrows move a visible focus through every menu and Return
// chooses; on the board the arrows pan; the tutorial pages with Left and Right, the wheel and its
// dots; the summary takes Return and Escape; Escape closes the pause overlay it opened.

#include "app/ResourcePath.h"
#include "board/Board.h"
#include "engine/director/Director.h"
#include "engine/menus/MenuItemLabel.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "game/GameScene.h"
#include "levels/LevelsContainer.h"
#include "menus/ColumnMenu.h"
#include "menus/GameSummary.h"
#include "menus/MenuSelectLevels.h"
#include "menus/MenuTutorial.h"
#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testsupport::GameRun;
using testsupport::screenOnStage;

class Keyboard : public testing::Test {
protected:
    void SetUp() override
    {
        run.start(testsupport::kPhoneSmall);
        run.toMainMenu();
    }

    // Presses a key and lets a screen change fade.
    void press(const std::string& key) { run.run("key " + key + "\nseconds 0.6"); }

    // The text of the focused item, and whether it shows so; "" with no focus.
    std::string focused()
    {
        eng::MenuItem* item =
            eng::Director::shared().keypadDispatcher().focus().focused(eng::Director::shared().runningScene());
        auto* label = dynamic_cast<eng::MenuItemLabel*>(item);
        if (!label)
            return item ? "(picture)" : "";
        EXPECT_TRUE(item->isSelected()) << label->string() << " is focused but does not look it";
        return label->string();
    }

    GameRun run{"keyboard"};
};

TEST_F(Keyboard, the_arrows_walk_the_main_menu_and_return_chooses)
{
    EXPECT_EQ(focused(), "");
    press("down");
    EXPECT_EQ(focused(), "TIME ATTACK MODE");
    press("down");
    press("down");
    EXPECT_EQ(focused(), "HUNGER MODE");
    press("up");
    EXPECT_EQ(focused(), "ZEN MODE");
    // Past the last item the focus stays on it.
    for (int i = 0; i < 8; ++i)
        press("down");
    const std::string last = focused();
    EXPECT_TRUE(last == "EFFECTS ON" || last == "EFFECTS OFF") << last;
    for (int i = 0; i < 4; ++i)
        press("up");
    press("select");
    EXPECT_EQ(run.scene(), "MenuSelectLevels");
    EXPECT_EQ(run.game()->gameType, GameContainer::GAME_TYPE_ZEN);
    // The new screen starts without a focus.
    EXPECT_EQ(focused(), "");
}

// A fresh ZEN list has every level locked: the keys still walk its rows, Return on one says why
// it is closed (as a tap does) and stays there, and BACK is reached below the last row.
TEST_F(Keyboard, the_keys_walk_a_locked_level_list_and_return_says_why_a_row_is_closed)
{
    run.tap("ZEN MODE");
    ASSERT_EQ(run.scene(), "MenuSelectLevels");
    const std::vector<LevelsLoader*>& levels = LevelsContainer::singleton()->mLevels;
    // The rule stands above the rows and below them; the message over the rows makes a third.
    const auto ruleShown = [this] {
        const nlohmann::json state = run.dump();
        int count = 0;
        for (const nlohmann::json& label : state.at("labels"))
            count += label.at("text") == "UNLOCK BY COVERING AT LEAST 50% OF THE LEVEL IN TIME ATTACK";
        return count;
    };
    const auto refusals = [] { return GameRun::plays(ResourcePath::get()->soundInvalidTile); };
    press("down");
    EXPECT_EQ(focused(), "(picture)") << "the first row's padlock";
    press("right");
    EXPECT_EQ(focused(), levels.front()->mName);
    const int shown = ruleShown(), before = refusals();
    press("select");
    EXPECT_EQ(run.scene(), "MenuSelectLevels");
    EXPECT_EQ(ruleShown(), shown + 1) << "the unlock rule is said over the rows";
    EXPECT_EQ(refusals(), before + 1);
    EXPECT_EQ(focused(), levels.front()->mName) << "the focus stays on the row";
    press("down");
    EXPECT_EQ(focused(), levels[1]->mName);
    for (int i = 0; i < 40 && focused() != "BACK"; ++i)
        press("down");
    EXPECT_EQ(focused(), "BACK");
    press("select");
    EXPECT_EQ(run.scene(), "MenuMain");
}

// The first item the arrows reach on a level row is its padlock, a picture: it shows the focus
// by swelling about its middle, as the row's words do.
TEST_F(Keyboard, a_focused_padlock_looks_focused)
{
    run.tap("TIME ATTACK MODE");
    run.tap("4 MINUTES");
    press("down");
    auto* padlock = dynamic_cast<eng::MenuItemSprite*>(
        eng::Director::shared().keypadDispatcher().focus().focused(eng::Director::shared().runningScene()));
    ASSERT_NE(padlock, nullptr);
    ASSERT_TRUE(padlock->isSelected());
    const eng::Node* shown = nullptr;
    for (eng::Node* look : padlock->children())
        if (look->isVisible())
            shown = look;
    ASSERT_NE(shown, nullptr);
    EXPECT_GT(shown->scale(), 1.0f);
    const eng::Size& size = padlock->contentSize();
    const eng::Point middle = shown->position() + eng::Point(size.width, size.height) * (shown->scale() / 2);
    EXPECT_NEAR(middle.x, size.width / 2, 1e-3) << "it swells about its middle";
    EXPECT_NEAR(middle.y, size.height / 2, 1e-3);
    press("right");
    EXPECT_EQ(focused(), LevelsContainer::singleton()->mLevels.front()->mName);
    EXPECT_FALSE(padlock->isSelected());
}

// Rows below the window's edge come into view as the focus reaches them.
TEST_F(Keyboard, the_level_list_follows_the_focus_down_its_rows)
{
    for (LevelsLoader* level : LevelsContainer::singleton()->mLevels)
        run.game()->unlockLevel(level, GameContainer::GAME_TYPE_ZEN);
    run.tap("ZEN MODE");
    MenuSelectLevels* list = screenOnStage<MenuSelectLevels>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->mScrollEnabled);
    const float h = 320.0f;
    const std::string lastName = LevelsContainer::singleton()->mLevels.back()->mName;
    for (int i = 0; i < 40 && focused() != lastName; ++i) {
        press(focused().empty() ? "down" : (focused() == "(picture)" ? "right" : "down"));
        eng::MenuItem* item =
            eng::Director::shared().keypadDispatcher().focus().focused(eng::Director::shared().runningScene());
        ASSERT_NE(item, nullptr);
        const float y = item->parent()->convertToWorldSpace(item->position()).y;
        EXPECT_GT(y, 0.0f);
        EXPECT_LT(y, h);
    }
    EXPECT_EQ(focused(), lastName);
    press("select");
    EXPECT_EQ(run.scene(), "GameScene");
    EXPECT_EQ(run.game()->currentLevel, LevelsContainer::singleton()->mLevels.back());
}

TEST_F(Keyboard, escape_opens_and_closes_the_pause_overlay_and_the_arrows_pan_the_board)
{
    run.run("game 13 zen\nframes 1");
    GameScene* scene = screenOnStage<GameScene>();
    ASSERT_NE(scene, nullptr);
    if (scene->mTipShowing)
        run.run("touch began 1:5,5\ntouch ended 1:5,5\nframes 1");
    ASSERT_FALSE(run.game()->isPaused);

    Board& board = *scene->mBoard;
    ASSERT_TRUE(board.mCanScrollX && board.mCanScrollY) << "a board larger than the window";
    const float x = board.mOffsetX, y = board.mOffsetY;
    // Right and Down bring in what lies that way, as dragging the board left and up does.
    run.run("key right\nkey down\nframes 1");
    EXPECT_LT(board.mOffsetX, x);
    EXPECT_GT(board.mOffsetY, y);
    run.run("key left\nkey up\nframes 1");
    EXPECT_FLOAT_EQ(board.mOffsetX, x);
    EXPECT_FLOAT_EQ(board.mOffsetY, y);

    press("escape");
    EXPECT_TRUE(run.game()->isPaused);
    // Paused, the arrows walk the overlay's items instead of panning.
    press("down");
    EXPECT_EQ(focused(), "RESUME");
    EXPECT_FLOAT_EQ(board.mOffsetX, x);
    press("escape");
    EXPECT_FALSE(run.game()->isPaused);
    // The back key keeps its way: it opens the overlay and leaves it open.
    press("back");
    press("back");
    EXPECT_TRUE(run.game()->isPaused);
    press("down");
    press("select");
    EXPECT_FALSE(run.game()->isPaused) << "RESUME chosen by Return";
}

TEST_F(Keyboard, the_summary_plays_again_on_return_and_goes_home_on_escape)
{
    run.game()->currentLevel = LevelsContainer::singleton()->level(0);
    GameSummary::showGameSummary();
    run.run("seconds 0.6");
    press("select");
    EXPECT_EQ(run.scene(), "GameScene");

    GameSummary::showGameSummary();
    run.run("seconds 0.6");
    press("escape");
    EXPECT_EQ(run.scene(), "MenuMain");

    // With the focus moved, Return chooses the focused button.
    GameSummary::showGameSummary();
    run.run("seconds 0.6");
    press("down");
    EXPECT_EQ(focused(), "PLAY AGAIN");
    press("right");
    EXPECT_EQ(focused(), "MAIN MENU");
    press("select");
    EXPECT_EQ(run.scene(), "MenuMain");
}

TEST_F(Keyboard, the_tutorial_pages_by_arrows_wheel_and_dots)
{
    run.tap("HOW TO PLAY");
    MenuTutorial* tutorial = screenOnStage<MenuTutorial>();
    ASSERT_NE(tutorial, nullptr);
    press("right");
    EXPECT_EQ(tutorial->mCurrentPage, 1);
    press("right");
    press("left");
    EXPECT_EQ(tutorial->mCurrentPage, 1);
    press("left");
    press("left"); // nothing before the first page
    EXPECT_EQ(tutorial->mCurrentPage, 0);

    // The wheel (two fingers drawn a notch up or down, as the window sends it): down turns on.
    const auto wheel = [&](float dy) {
        const auto fingers = [](float at) {
            return "1:-10040," + std::to_string(at) + " 2:-9960," + std::to_string(at);
        };
        run.run("touch began " + fingers(160) + "\ntouch moved " + fingers(160) + "\ntouch moved " + fingers(160 + dy) +
                "\ntouch ended " + fingers(160 + dy) + "\nseconds 0.6");
    };
    wheel(-48); // wheel down: the fingers go up the window
    EXPECT_EQ(tutorial->mCurrentPage, 1);
    wheel(48);
    EXPECT_EQ(tutorial->mCurrentPage, 0);

    // A click on a dot turns to its page.
    const eng::Sprite* dot = tutorial->mBullets[5];
    ASSERT_NE(dot, nullptr);
    const eng::Point at = dot->parent()->convertToWorldSpace(dot->position());
    const std::string where = std::to_string(at.x) + "," + std::to_string(320.0f - at.y);
    run.run("touch began 1:" + where + "\nframes 1\ntouch ended 1:" + where + "\nseconds 0.6");
    EXPECT_EQ(tutorial->mCurrentPage, 5);

    // Up or Down reaches BACK, and Return takes it.
    press("down");
    EXPECT_EQ(focused(), "BACK");
    press("select");
    EXPECT_EQ(run.scene(), "MenuMain");
}

} // namespace
