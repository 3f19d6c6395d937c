// The column layout of the level table.

#include "menus/ColumnMenu.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/menus/MenuItem.h"

#include <gtest/gtest.h>

namespace {

TEST(ColumnMenu, rows_split_the_window_width_and_the_block_is_centred_on_the_menu)
{
    const float W = 800.0f;
    eng::Director::shared().setWinSize(eng::Size(W, 480));
    ColumnMenu* menu = ColumnMenu::menuWithItems(nullptr);
    ASSERT_NE(menu, nullptr);
    std::vector<eng::MenuItem*> items;
    for (int i = 0; i < 9; ++i) {
        eng::MenuItem* item = eng::MenuItem::create();
        item->setContentSize(eng::Size(30, 20));
        menu->addItem(item);
        items.push_back(item);
    }
    // The argument 4 is the first row's count and this array holds the later rows, ended by 0: 4 +
    // 4 + 1 matches the nine items added.
    int rows[] = {4, 1, 0};
    menu->alignItemsInColumnsX(4, rows);

    // Three rows of height 20, 5 apart: 70 high, so the first row's centres sit at 35 - 10.
    const float rowY[] = {25, 0, -25};
    // Four items cut the width into five parts: 800 / 5 = 160 puts them at 160, 320, 480 and 640,
    // and taking off half the width gives -240, -80, 80 and 240.
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(items[i]->position().x, (i + 1) * W / 5 - W / 2) << i;
        EXPECT_FLOAT_EQ(items[i]->position().y, rowY[0]) << i;
        EXPECT_FLOAT_EQ(items[4 + i]->position().y, rowY[1]) << i;
    }
    EXPECT_FLOAT_EQ(items[8]->position().x, 0.0f);
    EXPECT_FLOAT_EQ(items[8]->position().y, rowY[2]);
    eng::AutoreleasePool::shared().drain();
}

TEST(ColumnMenu, row_heights_are_whole_points_of_the_tallest_item)
{
    eng::Director::shared().setWinSize(eng::Size(600, 400));
    eng::MenuItem* a = eng::MenuItem::create();
    eng::MenuItem* b = eng::MenuItem::create();
    eng::MenuItem* c = eng::MenuItem::create();
    a->setContentSize(eng::Size(10, 10.9f));
    b->setContentSize(eng::Size(10, 30.7f));
    c->setContentSize(eng::Size(10, 10));
    ColumnMenu* menu = ColumnMenu::menuWithItems(a, b, c, nullptr);
    ASSERT_NE(menu, nullptr);
    // The temporary vector lives until the end of this statement, so its data pointer stays valid
    // throughout the call.
    menu->alignItemsInColumnsX(2, std::vector<int>{1, 0}.data());
    // Height -5 + (30 + 5) + (10 + 5) = 45, y from 22: the row of 30 ends at 22 - 35 = -13.
    EXPECT_FLOAT_EQ(a->position().y, 22 - 10.9f / 2);
    // Only the row step uses the whole-point height. Each item hangs by its real half height from
    // the row's top, so a is centred at 16.55 and b at 6.65 with both tops at 22.
    EXPECT_FLOAT_EQ(b->position().y, 22 - 30.7f / 2);
    EXPECT_FLOAT_EQ(c->position().y, -13 - 5.0f);
    EXPECT_FLOAT_EQ(a->position().x, 200 - 300.0f);
    EXPECT_FLOAT_EQ(b->position().x, 400 - 300.0f);
    EXPECT_FLOAT_EQ(c->position().x, 0.0f);
    eng::AutoreleasePool::shared().drain();
}

} // namespace
