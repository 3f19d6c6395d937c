/*
 * Builds menus from items of known size, aligns them in columns, vertically or horizontally, and
 * compares the item positions with values worked out by hand. Positions are relative to the menu,
 * which sits at the window centre, so a centred layout spreads evenly around 0 and y grows
 * upwards. A table of cells serves both as the input sizes for the builder and as the expected
 * result for the checker.
 */
#include "MenuFixture.h"

#include <vector>

using eng::Point;
using menutest::kWidth;
using menutest::MenuFixture;

namespace {

// One item: the size it is given and the centre position it should have after alignment.
struct Placed {
    float w, h;
    Point expected;
};

// Adds the items in table order, which is the order the alignment calls and the checker go by.
eng::Menu* menuOf(const std::vector<Placed>& cells)
{
    eng::Menu* menu = eng::Menu::create();
    for (const Placed& c : cells) {
        eng::MenuItem* it = eng::MenuItem::create();
        it->setContentSize(eng::Size(c.w, c.h));
        menu->addItem(it);
    }
    return menu;
}

void expectPlaced(eng::Menu* menu, const std::vector<Placed>& cells, const char* what)
{
    const std::vector<eng::MenuItem*> items = menu->items();
    // Fatal, because the loop below indexes both lists. It leaves only this helper, so the calling
    // test carries on with its next case.
    ASSERT_EQ(items.size(), cells.size()) << what;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_FLOAT_EQ(items[i]->position().x, cells[i].expected.x) << what << " item " << i;
        EXPECT_FLOAT_EQ(items[i]->position().y, cells[i].expected.y) << what << " item " << i;
    }
}

} // namespace

TEST_F(MenuFixture, a_new_menu_sits_at_the_window_centre_with_items_in_insertion_order)
{
    eng::MenuItem* a = eng::MenuItem::create();
    eng::MenuItem* b = eng::MenuItem::create();
    eng::MenuItem* c = eng::MenuItem::create();
    eng::Menu* menu = eng::Menu::menuWithItems(a, b, c, nullptr);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->position(), Point(240, 160));
    EXPECT_EQ(menu->items(), (std::vector<eng::MenuItem*>{a, b, c}));
    // The list ends at the first null, so a lone null gives an empty menu and not a null pointer.
    EXPECT_TRUE(eng::Menu::menuWithItems(nullptr)->items().empty());
}

TEST_F(MenuFixture, columns_split_the_window_width_and_stack_rows_with_whole_point_heights)
{
    const float W = kWidth;
    struct Case {
        const char* what;
        std::vector<unsigned> rows;
        std::vector<Placed> cells;
    };
    // Item k of a row of n stands at x = k * W / (n + 1) - W / 2, so a single item lands on 0.
    // Rows are 5 apart and each is as high as its tallest item. In the first case the total is 3 *
    // 20 + 2 * 5 = 70, so the top is at 35 and the row centres at 35 - 10 = 25, then 0 and -25.
    const Case cases[] = {
        {"nine items of 20 in rows of 4, 4, 1: 70 high, first row centred at 25",
         {4, 4, 1},
         {{30, 20, {W / 5 - W / 2, 25}},
          {30, 20, {2 * W / 5 - W / 2, 25}},
          {30, 20, {3 * W / 5 - W / 2, 25}},
          {30, 20, {4 * W / 5 - W / 2, 25}},
          {30, 20, {W / 5 - W / 2, 0}},
          {30, 20, {2 * W / 5 - W / 2, 0}},
          {30, 20, {3 * W / 5 - W / 2, 0}},
          {30, 20, {4 * W / 5 - W / 2, 0}},
          {30, 20, {0, -25}}}},
        {"fractional heights: the row height is truncated, each item keeps its own",
         {2, 1},
         // row heights 20 and 15; total -5 + 25 + 20 = 40, so y starts at 20
         {{10, 20.7f, {W / 3 - W / 2, 20 - 20.7f / 2}}, {10, 10, {2 * W / 3 - W / 2, 15}}, {10, 15, {0, -12.5f}}}},
        {"odd total height: y starts at its integer half",
         // one row of 3 items, heights 10, 11, 9: total -5 + 11 + 5 = 11, y = 5
         {3},
         {{10, 10, {W / 4 - W / 2, 0}}, {10, 11, {0, -0.5f}}, {10, 9, {3 * W / 4 - W / 2, 0.5f}}}},
    };
    for (const Case& c : cases) {
        eng::Menu* menu = menuOf(c.cells);
        menu->alignItemsInColumns(c.rows);
        expectPlaced(menu, c.cells, c.what);
    }
}

TEST_F(MenuFixture, columns_with_too_few_counts_leave_the_extra_items_alone)
{
    std::vector<Placed> cells = {{10, 20, {0, 0}}, {10, 20, {0, 0}}, {10, 20, {77, 77}}};
    eng::Menu* menu = menuOf(cells);
    // A position that no alignment would give, so it shows whether the third item was left alone.
    menu->items()[2]->setPosition(77, 77);
    menu->alignItemsInColumns({1, 1, 0, 1});
    // Only two rows of 20 count, so the total is 45 and its integer half 22. The centres are 22 -
    // 10 = 12 and 22 - 25 - 10 = -13.
    cells[0].expected = {0, 12};
    cells[1].expected = {0, -13};
    expectPlaced(menu, cells, "counts stop at the 0");
}

TEST_F(MenuFixture, vertical_and_horizontal_alignment_centre_the_items_with_their_padding)
{
    struct Case {
        const char* what;
        bool vertical;
        float padding; // < 0: the default
        std::vector<Placed> cells;
    };
    // Vertical layouts run from the top down, horizontal ones from left to right. For the first
    // case 40 + 20 + 30 and two gaps of 5 make 100, so the top is at 50 and the centres at 50 - 20
    // = 30, 5 - 10 = -5 and -20 - 15 = -35.
    const Case cases[] = {
        {"vertical, default gap of 5: 100 high", true, -1, {{50, 40, {0, 30}}, {80, 20, {0, -5}}, {20, 30, {0, -35}}}},
        {"vertical, gap 10: 110 high", true, 10, {{50, 40, {0, 35}}, {80, 20, {0, -5}}, {20, 30, {0, -40}}}},
        {"vertical, one item", true, 10, {{50, 40, {0, 0}}}},
        {"horizontal, default gap of 5: 160 wide",
         false,
         -1,
         {{50, 40, {-55, 0}}, {80, 20, {15, 0}}, {20, 30, {70, 0}}}},
        {"horizontal, gap 0", false, 0, {{50, 40, {-25, 0}}, {50, 20, {25, 0}}}},
    };
    for (const Case& c : cases) {
        eng::Menu* menu = menuOf(c.cells);
        // Only a negative padding selects the calls without an argument, since 0 is a real gap
        // that one case uses.
        if (c.vertical && c.padding < 0)
            menu->alignItemsVertically();
        else if (c.vertical)
            menu->alignItemsVerticallyWithPadding(c.padding);
        else if (c.padding < 0)
            menu->alignItemsHorizontally();
        else
            menu->alignItemsHorizontallyWithPadding(c.padding);
        expectPlaced(menu, c.cells, c.what);
    }
}

TEST_F(MenuFixture, alignment_counts_the_scale_of_a_scaled_item)
{
    std::vector<Placed> cells = {{50, 20, {0, 0}}, {50, 20, {0, 0}}};
    eng::Menu* menu = menuOf(cells);
    menu->items()[0]->setScale(2.0f); // 40 high
    menu->alignItemsVertically();
    // The scaled heights 40 and 20 with a gap of 5 make 65, so the top is at 32.5 and the centres
    // at 12.5 and -22.5. Without the scale the first item would also land on 12.5, so it is the
    // second, which would then be at -12.5, that proves the scale was counted.
    cells[0].expected = {0, 12.5f};
    cells[1].expected = {0, -22.5f};
    expectPlaced(menu, cells, "scaled first item");
}
