/*
 * Drives menus with scripted touches and checks which item is selected, which callback runs and
 * whether the touch travels on to the layers below. The tests put items into a menu, send Began,
 * Moved, Ended or Cancelled at window points, and read the item's selection, the menu's
 * selectedItem() and what the callback recorded. The recorder stands for what lies below the menu:
 * its began count rises for a touch the menu did not claim. Some tests change the tree during a
 * press or from inside a callback, where the moment at which the pool frees objects matters.
 */
#include "MenuFixture.h"

using eng::TouchPhase;
using menutest::MenuFixture;

namespace {

// The menu's origin is the window centre (240, 160); a 100 x 40 item there spans
// x 190..290, y 140..180.
constexpr float kCx = 240.0f;
constexpr float kCy = 160.0f;

} // namespace

TEST_F(MenuFixture, a_touch_is_claimed_only_where_it_begins_on_a_visible_enabled_item)
{
    struct Case {
        const char* what;
        float x, y;
        bool itemVisible, itemEnabled, menuVisible, menuEnabled;
        bool claimed;
    };
    // The corner rows pin the edges as inclusive: (190, 140) and (290, 180) still hit, while x 189
    // and y 181, one unit outside, miss. The last four rows keep the point on the item and switch
    // off one flag at a time, so each flag alone must be enough to refuse the touch.
    const Case cases[] = {
        {"centre", kCx, kCy, true, true, true, true, true},
        {"bottom-left corner", 190, 140, true, true, true, true, true},
        {"top-right corner", 290, 180, true, true, true, true, true},
        {"just left", 189, kCy, true, true, true, true, false},
        {"just above", kCx, 181, true, true, true, true, false},
        {"invisible item", kCx, kCy, false, true, true, true, false},
        {"disabled item", kCx, kCy, true, false, true, true, false},
        {"invisible menu", kCx, kCy, true, true, false, true, false},
        {"disabled menu", kCx, kCy, true, true, true, false, false},
    };
    for (const Case& c : cases) {
        int hits = 0;
        eng::MenuItem* it = item(100, 40, &hits);
        it->setVisible(c.itemVisible);
        it->setEnabled(c.itemEnabled);
        eng::Menu* menu = addMenu({it});
        menu->setVisible(c.menuVisible);
        menu->setEnabled(c.menuEnabled);
        // The recorder outlives the loop pass, so its count starts again at zero for each case.
        recorder->began = 0;

        tap(c.x, c.y);
        EXPECT_EQ(recorder->began, c.claimed ? 0 : 1) << c.what << ": a claimed touch skips the layers below";
        EXPECT_EQ(hits, c.claimed ? 1 : 0) << c.what;
        // Without this the menu of an earlier case would stay on stage and could claim a centre
        // touch that a later case expects to fall through.
        menu->removeFromParent();
    }
}

TEST_F(MenuFixture, the_item_is_selected_while_pressed_and_activates_with_itself_as_sender_on_lift)
{
    eng::MenuItem* seen = nullptr;
    int calls = 0;
    eng::MenuItem* it = eng::MenuItem::create([&](eng::MenuItem* sender) {
        seen = sender;
        ++calls;
    });
    it->setContentSize(eng::Size(100, 40));
    eng::Menu* menu = addMenu({it});

    touch(TouchPhase::Began, kCx, kCy);
    EXPECT_TRUE(it->isSelected());
    EXPECT_EQ(menu->selectedItem(), it);
    EXPECT_EQ(calls, 0) << "nothing happens before the finger lifts";
    // (250, 165) is still inside the item's 190..290 by 140..180, so this move must keep the
    // selection.
    touch(TouchPhase::Moved, kCx + 10, kCy + 5);
    EXPECT_TRUE(it->isSelected());
    touch(TouchPhase::Ended, kCx + 10, kCy + 5);
    EXPECT_FALSE(it->isSelected());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, it);
    EXPECT_EQ(menu->selectedItem(), nullptr);
}

TEST_F(MenuFixture, moving_off_unselects_and_lifting_there_activates_nothing)
{
    int hits = 0;
    eng::MenuItem* it = item(100, 40, &hits);
    addMenu({it});

    touch(TouchPhase::Began, kCx, kCy);
    // y 260 lies well above the item's top edge at 180.
    touch(TouchPhase::Moved, kCx, kCy + 100);
    EXPECT_FALSE(it->isSelected());
    touch(TouchPhase::Ended, kCx, kCy + 100);
    EXPECT_EQ(hits, 0);

    // Coming back onto the item before lifting selects it again.
    touch(TouchPhase::Began, kCx, kCy);
    touch(TouchPhase::Moved, kCx, kCy + 100);
    touch(TouchPhase::Moved, kCx, kCy);
    EXPECT_TRUE(it->isSelected());
    touch(TouchPhase::Ended, kCx, kCy);
    EXPECT_EQ(hits, 1);
}

TEST_F(MenuFixture, the_item_under_the_finger_at_lift_is_the_one_activated)
{
    int upper = 0;
    int lower = 0;
    eng::MenuItem* a = item(100, 40, &upper);
    eng::MenuItem* b = item(100, 40, &lower);
    // a now spans y 170..210 and b y 110..150. The touch begins on a at y 190 and moves to b at y
    // 130, with no overlap that could blur which item is meant.
    a->setPosition(0, 30);
    b->setPosition(0, -30);
    addMenu({a, b});

    touch(TouchPhase::Began, kCx, kCy + 30);
    touch(TouchPhase::Moved, kCx, kCy - 30);
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(b->isSelected());
    touch(TouchPhase::Ended, kCx, kCy - 30);
    EXPECT_EQ(upper, 0);
    EXPECT_EQ(lower, 1);
}

TEST_F(MenuFixture, a_cancelled_touch_unselects_and_activates_nothing)
{
    int hits = 0;
    eng::MenuItem* it = item(100, 40, &hits);
    eng::Menu* menu = addMenu({it});

    touch(TouchPhase::Began, kCx, kCy);
    // The cancel comes at a point on the item, so it is the phase and not the position that
    // prevents the activation.
    touch(TouchPhase::Cancelled, kCx, kCy);
    EXPECT_FALSE(it->isSelected());
    EXPECT_EQ(menu->selectedItem(), nullptr);
    EXPECT_EQ(hits, 0);
    tap(kCx, kCy);
    EXPECT_EQ(hits, 1) << "the menu takes the next touch as usual";
}

TEST_F(MenuFixture, disabling_an_item_or_the_menu_mid_touch_blocks_the_activation)
{
    int hits = 0;
    eng::MenuItem* it = item(100, 40, &hits);
    eng::Menu* menu = addMenu({it});

    touch(TouchPhase::Began, kCx, kCy);
    // The finger stays on the item in both halves of this test, so the enabled state has to count
    // at lift and not just when the touch begins.
    it->setEnabled(false);
    touch(TouchPhase::Ended, kCx, kCy);
    EXPECT_EQ(hits, 0);

    it->setEnabled(true);
    touch(TouchPhase::Began, kCx, kCy);
    menu->setEnabled(false);
    touch(TouchPhase::Ended, kCx, kCy);
    EXPECT_EQ(hits, 0);
}

TEST_F(MenuFixture, a_callback_may_remove_its_own_menu)
{
    // Declared before the item because the callback captures it by reference; it is filled in
    // below, before a tap can run the callback.
    eng::Menu* menu = nullptr;
    int calls = 0;
    eng::MenuItem* it = eng::MenuItem::create([&](eng::MenuItem*) {
        ++calls;
        menu->removeFromParent(true);
    });
    it->setContentSize(eng::Size(100, 40));
    menu = addMenu({it});

    tap(kCx, kCy);
    EXPECT_EQ(calls, 1);
    // Read before frames(2): once the pool has let go, menu points to a freed object and must not
    // be used.
    EXPECT_EQ(menu->parent(), nullptr);
    frames(2); // the pool lets go of the menu and the item here
    tap(kCx, kCy);
    EXPECT_EQ(calls, 1) << "a removed menu takes no touches";
    // The menu claimed the first tap, so the single began is the second tap falling through.
    EXPECT_EQ(recorder->began, 1);
}

TEST_F(MenuFixture, target_and_member_callbacks_reach_the_target)
{
    struct Screen {
        void onPlay(eng::Ref* sender) { last = sender; }
        eng::Ref* last = nullptr;
    } screen;
    eng::MenuItem* it = eng::MenuItem::create();
    it->setTarget(&screen, &Screen::onPlay);
    it->setContentSize(eng::Size(100, 40));
    addMenu({it});
    tap(kCx, kCy);
    EXPECT_EQ(screen.last, it);
}

TEST_F(MenuFixture, removing_the_pressed_item_ends_the_press_without_activation)
{
    int hits = 0;
    eng::MenuItem* it = item(100, 40, &hits);
    eng::Menu* menu = addMenu({it});

    touch(TouchPhase::Began, kCx, kCy);
    // ASSERT ends the test if the press did not take hold, since the checks below would then pass
    // without proving anything.
    ASSERT_EQ(menu->selectedItem(), it);
    menu->removeChild(it, true);
    frames(2); // the item is gone for good here
    // The item pointer is dangling from here on, so the checks ask the menu and the counter
    // instead.
    EXPECT_EQ(menu->selectedItem(), nullptr);
    touch(TouchPhase::Moved, kCx, kCy);
    touch(TouchPhase::Ended, kCx, kCy);
    EXPECT_EQ(hits, 0);
}
