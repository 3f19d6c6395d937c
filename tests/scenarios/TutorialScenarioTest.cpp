// The tutorial's strip under a finger: snapping, bullets, limits, and the way back.

#include "menus/MenuTutorial.h"

#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

using testsupport::GameRun;

class TutorialScreen : public testing::Test {
protected:
    void SetUp() override
    {
        run.start(testsupport::kPhone); // 800 wide: a quarter is 200
        run.toMainMenu();
        run.tap("HOW TO PLAY");
        ASSERT_EQ(run.scene(), "MenuTutorial");
        tutorial = findTutorial();
        ASSERT_NE(tutorial, nullptr);
    }

    static MenuTutorial* findTutorial()
    {
        for (eng::Node* child : eng::Director::shared().runningScene()->children())
            if (auto* found = dynamic_cast<MenuTutorial*>(child))
                return found;
        return nullptr;
    }

    // One finger from x0 to x1 across the middle of the window, in steps of 50 or less, lifted.
    void drag(float x0, float x1)
    {
        std::ostringstream script;
        script << "touch began 1:" << x0 << ",240\n";
        const int steps = std::max(1, static_cast<int>(std::abs(x1 - x0) / 50));
        for (int i = 1; i <= steps; ++i)
            script << "touch moved 1:" << x0 + (x1 - x0) * i / steps << ",240\n";
        script << "touch ended 1:" << x1 << ",240\n";
        run.run(script.str());
    }

    float stripX() const { return tutorial->mPagesNode->position().x; }
    void settle() { run.run("seconds 0.5"); }

    GameRun run{"tutorial"};
    MenuTutorial* tutorial = nullptr; // a child of the running scene
};

TEST_F(TutorialScreen, starts_on_the_first_of_eight_pages_with_its_bullet_lit)
{
    EXPECT_EQ(tutorial->mPageCount, 8);
    EXPECT_EQ(tutorial->mPagesNode->childrenCount(), 8u);
    EXPECT_EQ(tutorial->mCurrentPage, 0);
    EXPECT_FALSE(tutorial->mFromGame);
    ASSERT_EQ(tutorial->mBullets.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        ASSERT_NE(tutorial->mBullets[i], nullptr);
        EXPECT_EQ(tutorial->mBullets[i]->color(), i == 0 ? eng::RgbColor::white() : eng::RgbColor(128, 128, 128)) << i;
        EXPECT_EQ(tutorial->mBullets[i]->opacity(), 128) << i;
    }
}

TEST_F(TutorialScreen, snaps_to_the_page_the_drag_reached_and_moves_the_bullet)
{
    drag(600, 450); // 150: back to page 0
    settle();
    EXPECT_FLOAT_EQ(stripX(), 0.0f);
    EXPECT_EQ(tutorial->mCurrentPage, 0);

    drag(600, 350); // 250: page 1
    EXPECT_TRUE(tutorial->mAutoMoving);
    // A new drag while the strip snaps is ignored, its start included.
    drag(600, 100);
    settle();
    EXPECT_FALSE(tutorial->mAutoMoving);
    EXPECT_FLOAT_EQ(stripX(), -800.0f);
    EXPECT_EQ(tutorial->mCurrentPage, 1);
    EXPECT_EQ(tutorial->mBullets[1]->color(), eng::RgbColor::white());
    EXPECT_EQ(tutorial->mBullets[0]->color(), eng::RgbColor(128, 128, 128));

    drag(200, 500); // back 300: page 0 again
    settle();
    EXPECT_FLOAT_EQ(stripX(), 0.0f);
    EXPECT_EQ(tutorial->mCurrentPage, 0);
}

TEST_F(TutorialScreen, a_cancelled_drag_goes_back_to_its_page_with_one_finger_or_two)
{
    drag(600, 350); // to page 1
    settle();
    ASSERT_EQ(tutorial->mCurrentPage, 1);
    for (const char* fingers : {"1:%d,240", "1:%d,240 2:%d,300"}) {
        SCOPED_TRACE(fingers);
        const auto at = [fingers](int x) {
            char text[64];
            std::snprintf(text, sizeof text, fingers, x, x + 50);
            return std::string(text);
        };
        // Far enough to turn the page, had the fingers lifted.
        run.run("touch began " + at(600) + "\ntouch moved " + at(450) + "\ntouch moved " + at(300) +
                "\ntouch cancelled " + at(300));
        settle();
        EXPECT_FLOAT_EQ(stripX(), -800.0f);
        EXPECT_EQ(tutorial->mCurrentPage, 1);
    }
}

TEST_F(TutorialScreen, a_new_window_size_builds_it_again_on_the_same_page)
{
    drag(600, 350);
    settle();
    drag(600, 350);
    settle();
    ASSERT_EQ(tutorial->mCurrentPage, 2);
    run.run("window 1280x720\nframes 1");
    tutorial = findTutorial();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->mWinSize, eng::Size(1280.0f, 720.0f));
    EXPECT_EQ(tutorial->mCurrentPage, 2);
    EXPECT_FLOAT_EQ(stripX(), -2 * 1280.0f);
    EXPECT_EQ(tutorial->mBullets[2]->color(), eng::RgbColor::white());
    drag(900, 500); // a third of the new width turns the page
    settle();
    EXPECT_EQ(tutorial->mCurrentPage, 3);
}

TEST_F(TutorialScreen, the_strip_does_not_move_past_its_first_or_last_page)
{
    drag(300, 500); // to the right on page 0: ignored entirely
    EXPECT_FLOAT_EQ(stripX(), 0.0f);
    settle();
    for (int page = 1; page < 8; ++page) {
        drag(700, 400);
        settle();
    }
    EXPECT_FLOAT_EQ(stripX(), -5600.0f);
    EXPECT_EQ(tutorial->mCurrentPage, 7);
    drag(700, 400); // to the left on the last page: ignored
    EXPECT_FLOAT_EQ(stripX(), -5600.0f);
    settle();
    EXPECT_EQ(tutorial->mCurrentPage, 7);
}

TEST_F(TutorialScreen, a_fast_drag_over_more_than_a_page_still_comes_to_rest_on_a_page)
{
    // 1290 in one gesture: more than the window is wide, which the moves of a finger reach when
    // their reports run past the edge.
    run.run("touch began 1:790,240\ntouch moved 1:400,240\ntouch moved 1:10,240\ntouch moved 1:-500,240\n"
            "touch ended 1:-500,240");
    settle();
    // The nearest page that way, not a rest between pages 1 and 2.
    EXPECT_FLOAT_EQ(stripX(), -1600.0f);
    EXPECT_EQ(tutorial->mCurrentPage, 2);
}

TEST_F(TutorialScreen, back_from_the_main_menu_returns_to_the_main_menu)
{
    run.clearAudio();
    run.tap("BACK");
    EXPECT_EQ(run.scene(), "MenuMain");
    EXPECT_EQ(GameRun::count(run.audioCalls(), "playEffect"), 1u);
}

TEST_F(TutorialScreen, pushed_over_another_screen_back_pops_to_it_unchanged)
{
    run.tap("BACK");
    eng::Scene* below = eng::Director::shared().runningScene();
    MenuTutorial::showMenu(true);
    run.run("seconds 0.6");
    ASSERT_EQ(run.scene(), "MenuTutorial");
    EXPECT_EQ(eng::Director::shared().sceneCount(), 2u);
    EXPECT_TRUE(findTutorial()->mFromGame);
    run.run("key back\nframes 2");
    EXPECT_EQ(eng::Director::shared().runningScene(), below);
    EXPECT_EQ(eng::Director::shared().sceneCount(), 1u);
}

} // namespace
