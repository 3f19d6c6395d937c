/*
 * Checks rectangles of tiles whose right and bottom corners are inclusive, and the fill box that
 * is built from such a rectangle. Corners, area and a hash id are derived from top left and size,
 * and equality, sorting and overlap rest on those derived values. The fill box works them out
 * again and adds its growth values, which depend on the tile size, the border width and the
 * current level. The fill tests run on a shared fixture that supplies the board.
 */
#include "FillingFixture.h"

#include "app/ResourcePath.h"
#include "levels/LevelsContainer.h"
#include "levels/LevelsLoader.h"
#include "model/BoundingBoxSorter.h"

#include <algorithm>

TEST(BoundingBox, corners_area_and_id_follow_from_the_top_left_and_size)
{
    struct Case {
        int left, top, width, height;
    };
    const Case cases[] = {{0, 0, 3, 3}, {1, 1, 3, 3}, {4, 2, 5, 3}, {17, 9, 3, 12}, {0, 20, 30, 4}};
    for (const Case& c : cases) {
        const BoundingBox box = BoundingBox::fromSize(c.left, c.top, c.width, c.height);
        SCOPED_TRACE(boxText(box));
        EXPECT_EQ(box.right, c.left + c.width - 1);
        EXPECT_EQ(box.bottom, c.top + c.height - 1);
        EXPECT_EQ(box.area, c.width * c.height);
        // The closed form of the hash on the next line. Since right contains left, left counts
        // 29791 + 31 = 29822 times, and top likewise 961 + 1 = 962 times. The constant is 17 · 31⁴
        // less 32 for the two "- 1" in the corners. A 3×3 box at 0,0 gives 15699921 either way.
        EXPECT_EQ(box.id, 15699825 + 29822 * c.left + 962 * c.top + 31 * c.width + c.height);
        EXPECT_EQ(box.id, ((((17 * 31 + c.left) * 31 + c.top) * 31 + box.right) * 31 + box.bottom));
    }
    // Far corners wrap in 32 bits instead of overflowing.
    EXPECT_EQ(BoundingBox::hashOf(100000, 100000, 100000, 100000),
              static_cast<int>(17u * 923521u + 100000u * (29791u + 961u + 31u + 1u)));
}

TEST(BoundingBox, equality_needs_the_id_and_the_corners)
{
    const BoundingBox box = BoundingBox::fromSize(2, 3, 4, 5);
    BoundingBox copy = box;
    EXPECT_TRUE(copy == box);
    // A different id is enough to make boxes unequal even when all corners agree; sameCorners
    // leaves the id out.
    copy.id += 1;
    EXPECT_FALSE(copy == box);
    EXPECT_TRUE(copy.sameCorners(box));
    copy = box;
    copy.area = 0; // not compared
    EXPECT_TRUE(copy == box);
    EXPECT_FALSE(BoundingBox::fromSize(2, 3, 4, 6) == box);
}

TEST(BoundingBox, sorter_puts_the_smallest_area_first_and_keeps_equals_in_order)
{
    std::vector<BoundingBox> boxes = {BoundingBox::fromSize(0, 0, 4, 4), BoundingBox::fromSize(5, 0, 3, 4),
                                      BoundingBox::fromSize(1, 1, 3, 3), BoundingBox::fromSize(0, 5, 4, 3),
                                      BoundingBox::fromSize(2, 2, 3, 3)};
    // The sorter looks at the area alone, so 3×4 and 4×3 tie at 12. Only a stable sort keeps such
    // ties in their original order.
    std::stable_sort(boxes.begin(), boxes.end(), BoundingBoxSorter());
    std::vector<std::string> order;
    for (const BoundingBox& box : boxes)
        order.push_back(boxText(box));
    EXPECT_EQ(order, (std::vector<std::string>{"1,1 3x3", "2,2 3x3", "5,0 3x4", "0,5 4x3", "0,0 4x4"}));
}

TEST(BoundingBox, inside_and_intersects)
{
    // Covers columns 1 to 5 and rows 1 to 4. The box at 5,4 shares just that one tile and still
    // intersects, while the one at 6,1 merely adjoins. The 7×6 box encloses this one, so they
    // intersect although none of its corners lies inside.
    const BoundingBox outer = BoundingBox::fromSize(1, 1, 5, 4);
    struct Case {
        int left, top, width, height;
        bool inside, intersects;
    };
    const Case cases[] = {
        {1, 1, 5, 4, true, true},   {2, 2, 3, 2, true, true},   {0, 1, 3, 3, false, true}, {5, 4, 3, 3, false, true},
        {6, 1, 3, 3, false, false}, {1, 5, 3, 3, false, false}, {0, 0, 7, 6, false, true},
    };
    for (const Case& c : cases) {
        const BoundingBox box = BoundingBox::fromSize(c.left, c.top, c.width, c.height);
        EXPECT_EQ(box.insideOf(outer), c.inside) << boxText(box);
        EXPECT_EQ(box.intersects(outer), c.intersects) << boxText(box);
        EXPECT_EQ(outer.intersects(box), c.intersects) << boxText(box);
    }
}

using FillBlockBoxTest = FillingTest;

TEST_F(FillBlockBoxTest, derives_its_fields_from_the_top_left_and_size_only)
{
    LevelsLoader* square = LevelsContainer::singleton()->level(3);
    // Set before the fill box is built, as growDuration is expected to be three rows times this
    // level's mFillTime.
    GameContainer::singleton()->currentLevel = square;
    BoundingBox box = BoundingBox::fromSize(2, 1, 4, 3);
    // These wrong values must not carry over: right has to come out as 2 + 4 - 1 = 5 and bottom as
    // 1 + 3 - 1 = 3.
    box.right = 99;
    box.bottom = -5;
    box.area = 7;
    box.id = 1;

    const FillBlockBox fill(box, board);
    EXPECT_EQ(fill.right, 5);
    EXPECT_EQ(fill.bottom, 3);
    EXPECT_EQ(fill.area, 12);
    EXPECT_EQ(fill.id, 15760558); // the hash of the corners 2,1 and 5,3
    EXPECT_EQ(fill.board, board);
    EXPECT_FLOAT_EQ(fill.targetHeight, 3 * 60.0f - 3.0f * ResourcePath::get()->borderWidth);
    EXPECT_FLOAT_EQ(fill.growDuration, 3 * square->mFillTime);
    EXPECT_EQ(fill.currentHeight, 0.0f);
    EXPECT_EQ(fill.growElapsed, 0.0f);
    EXPECT_TRUE(fill.growing);
    EXPECT_EQ(fill.lastLinePass, -1);
    EXPECT_FALSE(fill.flashing);
    EXPECT_FALSE(fill.replacement);
    EXPECT_EQ(fill.pointsLabel, nullptr);
    EXPECT_EQ(fill.multiplierLabel, nullptr);
    // The container is a singleton and outlives the test, so the level is taken out again for the
    // tests that follow.
    GameContainer::singleton()->currentLevel = nullptr;
}

TEST_F(FillBlockBoxTest, the_line_touches_it_from_its_left_edge_to_before_its_last_column)
{
    const FillBlockBox fill(BoundingBox::fromSize(2, 0, 4, 3), board); // columns 2 to 5, 60-point tiles
    // The left edge is at 2 · 60 = 120 and counts as touched. The range ends before 5 · 60 = 300,
    // where the last column starts, not at the box's right edge at 360.
    const std::pair<float, bool> cases[] = {{119.9f, false}, {120.0f, true},  {250.0f, true},
                                            {299.9f, true},  {300.0f, false}, {400.0f, false}};
    for (const auto& [x, touched] : cases)
        EXPECT_EQ(fill.isTouchedByLine(x), touched) << x;
}
