// Where the tutorial's strip snaps when the finger lifts.

#include "menus/MenuTutorial.h"

#include <gtest/gtest.h>

namespace {

TEST(TutorialSnap, a_drag_of_more_than_a_quarter_width_turns_the_page_a_shorter_one_snaps_back)
{
    struct Case {
        float stripX;
        int currentPage;
        int target;
    };
    const Case cases[] = {
        {0, 0, 0}, // not dragged
        {-150, 0, 0}, // forward 150 of 800: back to page 0
        {-200, 0, 0}, // exactly a quarter is not more than one
        {-250, 0, 1}, // forward 250: page 1
        {-2300, 3, 3}, // back 100 from page 3
        {-2100, 3, 2}, // back 300 from page 3
        {-5500, 7, 7}, // back 100 from the last page
        {-5300, 7, 6}, // back 300 from the last page
        {-1300, 0, 2}, // one fast drag over more than a page: the nearest page that way
        {-1100, 3, 1}, // the same backwards
    };
    for (const Case& c : cases)
        EXPECT_EQ(MenuTutorial::snapTarget(c.stripX, 800, c.currentPage), c.target)
            << "strip at " << c.stripX << " from page " << c.currentPage;
}

} // namespace
