// The menus' layout on every device preset: the level list's title and scroll hint keep apart,
// the hint shows only while a level's row is out of sight,
// every row of the list (its unlock line too) can be brought into view clear of the back button,
// and the tutorial's back button lies wholly on the page or wholly beside it.

#include "engine/director/Director.h"
#include "engine/gfx/Image.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItem.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "game/GameScene.h"
#include "inspect/RunningGame.h"
#include "menus/ColumnMenu.h"
#include "menus/MenuSelectLevels.h"
#include "menus/MenuTutorial.h"
#include "platform/desktop/DevicePreset.h"
#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

using testsupport::Device;
using testsupport::GameRun;
using testsupport::screenOnStage;

// The window's own device presets, so every screen a player can pick is checked.
Device deviceOf(const desktop::DevicePreset& preset)
{
    return {preset.width, preset.height, preset.diagonalInches};
}

// A node's rectangle in window space (scale taken into account, anchor in the middle).
eng::Rect windowRect(const eng::Node& node)
{
    const eng::Size size = node.contentSize();
    const float w = size.width * node.scale(), h = size.height * node.scale();
    const eng::Point centre = node.parent()->convertToWorldSpace(node.position());
    return eng::Rect(centre.x - w / 2, centre.y - h / 2, w, h);
}

TEST(MenuLayout, the_level_list_keeps_its_title_apart_and_brings_every_row_into_view)
{
    for (const desktop::DevicePreset& preset : desktop::DevicePreset::all()) {
        SCOPED_TRACE(preset.name);
        GameRun run{std::string("menu-layout-") + preset.name};
        run.start(deviceOf(preset));
        run.toMainMenu();
        run.tap("ZEN MODE");
        MenuSelectLevels* list = screenOnStage<MenuSelectLevels>();
        ASSERT_NE(list, nullptr);
        const eng::Size win = eng::Director::shared().winSize();
        const std::vector<eng::Node*>& cells = list->mLevelsMenu->children();
        const eng::Rect title = windowRect(*cells.front());
        EXPECT_LE(title.origin.y + title.size.height, win.height) << "the title is cut at the top";
        if (list->mScrollEnabled) {
            const eng::Rect hint = windowRect(*list->mScrollHint);
            EXPECT_GE(hint.origin.x, title.origin.x + title.size.width + 10) << "the hint runs into the title";
            EXPECT_LE(hint.origin.x + hint.size.width, win.width);
        }

        // The hint says there are more levels only when a level's row is out of sight: the
        // unlock line alone below the fold does not count.
        eng::Node* backMenu = list->children().back();
        ASSERT_FALSE(backMenu->children().empty());
        const eng::Rect back = windowRect(*backMenu->children().front());
        float lowestRow = win.height;
        for (std::size_t i = 0; i + 1 < cells.size(); ++i)
            lowestRow = std::min(lowestRow, windowRect(*cells[i]).origin.y);
        if (list->mHintVisible)
            EXPECT_LT(lowestRow, 1.2f * back.size.height) << "the hint shows with every row in sight";
        else
            EXPECT_GE(lowestRow, back.origin.y + back.size.height) << "rows are hidden and nothing says so";

        // Dragged all the way up: the unlock line is whole and above the back button.
        run.run("touch began 1:5," + std::to_string(win.height / 2) + "\ntouch moved 1:5," +
                std::to_string(win.height / 2 - 1) + "\ntouch moved 1:5,-20000\ntouch ended 1:5,-20000\nframes 1");
        const eng::Rect unlock = windowRect(*cells.back());
        EXPECT_GE(unlock.origin.y, back.origin.y + back.size.height) << "the unlock line is under the back button";
        EXPECT_GE(unlock.origin.x, 0.0f);
        EXPECT_LE(unlock.origin.x + unlock.size.width, win.width);
    }
}

TEST(MenuLayout, the_tutorials_back_button_lies_wholly_on_the_page_or_wholly_beside_it)
{
    for (const desktop::DevicePreset& preset : desktop::DevicePreset::all()) {
        SCOPED_TRACE(preset.name);
        GameRun run{std::string("tutorial-layout-") + preset.name};
        run.start(deviceOf(preset));
        run.toMainMenu();
        run.tap("HOW TO PLAY");
        MenuTutorial* tutorial = screenOnStage<MenuTutorial>();
        ASSERT_NE(tutorial, nullptr);
        const eng::Node* page = tutorial->mPagesNode->children().front();
        const eng::Rect pageRect = windowRect(*page);
        eng::Node* backMenu = tutorial->mColorLayer->children().back();
        ASSERT_FALSE(backMenu->children().empty());
        const eng::Rect back = windowRect(*backMenu->children().front());
        const float pageRight = pageRect.origin.x + pageRect.size.width;
        const bool onPage = back.origin.x + back.size.width <= pageRight + 0.5f;
        const bool besidePage = back.origin.x >= pageRight - 0.5f;
        EXPECT_TRUE(onPage || besidePage) << "BACK spans the page's edge at " << pageRight;
        EXPECT_LE(back.origin.x + back.size.width, tutorial->mWinSize.width);
    }
}

// Every picture and line of a node's tree, except those meant to cover the window (backdrops,
// the dimming), lies inside the window.
void expectWhollyInWindow(const eng::Node& root, const eng::Size& win, const char* what)
{
    for (eng::Node* child : root.children()) {
        if (!child->isVisible())
            continue;
        const eng::Rect r = windowRect(*child);
        const bool coversWindow = r.size.width >= win.width && r.size.height >= win.height;
        if (!coversWindow && r.size.width > 0 && r.size.height > 0) {
            EXPECT_GE(r.origin.x, -0.5f) << what;
            EXPECT_GE(r.origin.y, -0.5f) << what;
            EXPECT_LE(r.origin.x + r.size.width, win.width + 0.5f) << what;
            EXPECT_LE(r.origin.y + r.size.height, win.height + 0.5f) << what;
        }
    }
}

TEST(MenuLayout, the_first_levels_tip_and_the_pause_overlay_are_whole_on_every_preset)
{
    for (const desktop::DevicePreset& preset : desktop::DevicePreset::all()) {
        SCOPED_TRACE(preset.name);
        GameRun run{std::string("tip-layout-") + preset.name};
        run.start(deviceOf(preset));
        run.toMainMenu();
        run.run("game 1 time\nframes 1");
        GameScene* game = inspect::RunningGame::layer();
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(game->mTipShowing);
        const eng::Size win = eng::Director::shared().winSize();
        const eng::Node* tip = game->childByTag(GameScene::PAUSE_DIM_TAG);
        ASSERT_NE(tip, nullptr);
        expectWhollyInWindow(*tip, win, "the tip");
        // The caption has its own row under the picture.
        const std::vector<eng::Node*>& parts = tip->children();
        ASSERT_GE(parts.size(), 3u);
        const eng::Rect picture = windowRect(*parts[1]), caption = windowRect(*parts[2]);
        EXPECT_LE(caption.origin.y + caption.size.height, picture.origin.y + 0.5f) << "the caption lies on the picture";

        run.run("touch began 1:5,5\ntouch ended 1:5,5\nframes 2\nkey menu\nframes 1");
        const eng::Node* overlay = game->childByTag(GameScene::PAUSE_MENU_TAG);
        ASSERT_NE(overlay, nullptr);
        expectWhollyInWindow(*overlay, win, "the pause overlay");
    }
}

// On a wide screen the pages' backdrop goes on beside them: a column just outside a page's edge
// looks like the column just inside it (stars and all but a few rows).
TEST(MenuLayout, the_tutorials_pages_meet_what_lies_beside_them_without_a_seam)
{
    GameRun run{"tutorial-seams"};
    run.start(testsupport::kPhoneHd);
    run.toMainMenu();
    run.tap("HOW TO PLAY");
    MenuTutorial* tutorial = screenOnStage<MenuTutorial>();
    ASSERT_NE(tutorial, nullptr);
    const eng::Rect page = windowRect(*tutorial->mPagesNode->children().front());
    ASSERT_GT(page.origin.x, 10.0f) << "no side bars to look at";
    const std::string path = std::string(TESSARIX_TEST_BINARY_DIR) + "/tutorial-seams.png";
    ASSERT_EQ(run.driver().screenshot(path), "");
    eng::Image shot;
    std::string error;
    ASSERT_TRUE(shot.load(path, error)) << error;
    // The largest difference of a channel between the columns 3 points outside and 2 inside.
    const auto step = [&](float edge, int y) {
        const std::uint8_t* out = shot.pixel(static_cast<int>(edge - 3), y);
        const std::uint8_t* in = shot.pixel(static_cast<int>(edge + 2), y);
        int most = 0;
        for (int k = 0; k < 3; ++k)
            most = std::max(most, std::abs(out[k] - in[k]));
        return most;
    };
    const float edges[] = {page.origin.x, page.origin.x + page.size.width};
    int rows = 0, seams = 0;
    for (int y = 0; y < shot.height(); ++y, ++rows)
        for (const float edge : edges)
            seams += step(edge, y) > 6;
    EXPECT_LT(seams, rows / 50) << "of " << rows << " rows on each side";
}

TEST(MenuLayout, a_new_window_size_builds_the_level_list_and_the_summary_again_for_it)
{
    GameRun run{"menus-resized"};
    run.start(testsupport::kPhone);
    run.toMainMenu();
    run.tap("ZEN MODE");
    MenuSelectLevels* list = screenOnStage<MenuSelectLevels>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->mScrollEnabled);
    // Dragged half way down the list.
    const float half = (list->lowestTableY() + list->highestTableY()) / 2;
    const float by = half - list->mLevelsMenu->position().y;
    run.run("touch began 1:5,300\ntouch moved 1:5,299\ntouch moved 1:5," + std::to_string(299 - by) +
            "\ntouch ended 1:5," + std::to_string(299 - by) + "\nframes 1");
    const float along =
        (list->mLevelsMenu->position().y - list->lowestTableY()) / (list->highestTableY() - list->lowestTableY());
    ASSERT_GT(along, 0.3f);

    run.run("window 1280x720 4.7\nframes 1");
    list = screenOnStage<MenuSelectLevels>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->mLevelsMenu->contentSize().width, 1280.0f) << "the list is laid out for the old window";
    if (list->mScrollEnabled) {
        const float now =
            (list->mLevelsMenu->position().y - list->lowestTableY()) / (list->highestTableY() - list->lowestTableY());
        EXPECT_NEAR(now, along, 0.01f) << "the drag was lost";
    }

    // The summary after a game, built again for a phone turned upright: whole on its screen.
    run.run("window 800x480 4.0\ngame 2 hunger\nseconds 35\nframes 30");
    ASSERT_EQ(run.scene(), "GameSummary");
    run.run("window 480x800\nframes 1");
    ASSERT_EQ(run.scene(), "GameSummary");
    const eng::Node* summary = eng::Director::shared().runningScene()->children().front();
    EXPECT_EQ(summary->contentSize(), eng::Size(480.0f, 800.0f));
    for (const eng::Node* child : summary->children())
        if (const auto* menu = dynamic_cast<const eng::Menu*>(child))
            expectWhollyInWindow(*menu, eng::Size(480.0f, 800.0f), "the summary's items");
}

} // namespace
