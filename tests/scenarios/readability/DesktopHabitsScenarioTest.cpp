// What a mouse does in the real game: the item under the pointer highlights, the wheel (the
// two-finger drag left of the window that the desktop shell makes of it) scrolls the level list
// and pans the board without pressing anything, and the scroll tip speaks of the mouse.

#include "board/Board.h"
#include "engine/director/Director.h"
#include "engine/menus/MenuItemLabel.h"
#include "engine/nodes/LabelBitmap.h"
#include "engine/nodes/Scene.h"
#include "game/GameScene.h"
#include "inspect/RunningGame.h"
#include "menus/ColumnMenu.h"
#include "menus/MenuMain.h"
#include "menus/MenuSelectLevels.h"
#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testsupport::GameRun;
using testsupport::screenOnStage;

// The view point (top-left origin) over a node's centre.
eng::Point viewPointOf(const eng::Node& node)
{
    const eng::Point gl = node.parent()->convertToWorldSpace(node.position());
    return eng::Point(gl.x, eng::Director::shared().winSize().height - gl.y);
}

// One notch of the wheel as the desktop shell sends it: `dy` > 0 drags down (wheel up).
std::string wheel(float y, float dy)
{
    const auto fingers = [](float at) { return "1:-10040," + std::to_string(at) + " 2:-9960," + std::to_string(at); };
    return "touch began " + fingers(y) + "\ntouch moved " + fingers(y) + "\ntouch moved " + fingers(y + dy) +
           "\ntouch ended " + fingers(y + dy) + "\nframes 1";
}

TEST(DesktopHabits, the_menu_item_under_the_pointer_highlights_until_the_pointer_leaves_it)
{
    GameRun run{"desktop-hover"};
    run.start(testsupport::kPhone);
    run.toMainMenu();
    MenuMain* menu = screenOnStage<MenuMain>();
    ASSERT_NE(menu, nullptr);
    eng::MenuItem* music = menu->mMusicItem;
    eng::Director::shared().handleHover(viewPointOf(*music));
    EXPECT_TRUE(music->isSelected());
    eng::Director::shared().handleHover(eng::Point(1.0f, 1.0f)); // nothing there
    EXPECT_FALSE(music->isSelected());
    // A click after hovering presses the item as before.
    eng::Director::shared().handleHover(viewPointOf(*music));
    const bool musicWas = run.game()->musicOn;
    run.tap(musicWas ? "MUSIC ON" : "MUSIC OFF");
    EXPECT_NE(run.game()->musicOn, musicWas);
}

TEST(DesktopHabits, the_wheel_scrolls_the_level_list_and_presses_nothing)
{
    GameRun run{"desktop-wheel-list"};
    run.start(testsupport::kPhoneSmall);
    run.toMainMenu();
    run.tap("ZEN MODE");
    MenuSelectLevels* list = screenOnStage<MenuSelectLevels>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->mScrollEnabled);
    const float start = list->mLevelsMenu->position().y;
    run.run(wheel(100, -48)); // wheel down: the list moves up
    EXPECT_FLOAT_EQ(list->mLevelsMenu->position().y, start + 48);
    run.run(wheel(100, 48) + "\nseconds 0.5");
    EXPECT_FLOAT_EQ(list->mLevelsMenu->position().y, start);
    EXPECT_EQ(run.scene(), "MenuSelectLevels");
}

TEST(DesktopHabits, the_wheel_pans_the_board_and_the_scroll_tip_names_the_mouse)
{
    GameRun run{"desktop-wheel-board"};
    run.start(testsupport::kPhone);
    run.toMainMenu();
    eng::Director::shared().setPointerIsMouse(true);
    run.run("game 4 zen\nframes 1"); // 21 × 15 tiles: the board scrolls
    GameScene* scene = inspect::RunningGame::layer();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->mScrollTip, nullptr);
    EXPECT_EQ(scene->mScrollTip->string(), "SCROLL BOARD WITH RIGHT BUTTON OR WHEEL");
    const float start = scene->mBoard->mOffsetY;
    run.run(wheel(200, -48)); // wheel down: the board moves up, towards its lower rows
    EXPECT_FLOAT_EQ(scene->mBoard->mOffsetY, start + 48);
    EXPECT_EQ(scene->mScrollNode->position().y, scene->mBoard->mOffsetY);
    EXPECT_EQ(run.driver().dump().at("gameScene").at("tracedTiles"), 0);
    eng::Director::shared().setPointerIsMouse(false);

    // A phone keeps its two-finger text.
    run.run("game 4 zen\nframes 1");
    ASSERT_NE(inspect::RunningGame::layer()->mScrollTip, nullptr);
    EXPECT_EQ(inspect::RunningGame::layer()->mScrollTip->string(), "SCROLL BOARD WITH TWO FINGER GESTURE");
}

} // namespace
