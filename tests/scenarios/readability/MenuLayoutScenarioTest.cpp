// The menus' layout on every device preset: the level list's title and scroll hint keep apart,
// every row of the list (its unlock line too) can be brought into view clear of the back button,
// and the tutorial's back button lies wholly on the page or wholly beside it.

#include "engine/director/Director.h"
#include "engine/gfx/Image.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItem.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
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

        // Dragged all the way up: the unlock line is whole and above the back button.
        run.run("touch began 1:5," + std::to_string(win.height / 2) + "\ntouch moved 1:5," +
                std::to_string(win.height / 2 - 1) + "\ntouch moved 1:5,-20000\ntouch ended 1:5,-20000\nframes 1");
        const eng::Rect unlock = windowRect(*cells.back());
        eng::Node* backMenu = list->children().back();
        ASSERT_FALSE(backMenu->children().empty());
        const eng::Rect back = windowRect(*backMenu->children().front());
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

} // namespace
