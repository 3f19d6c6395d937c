/*
 * Exercises the helpers that search and edit the list of fillings, without a scan. Each test
 * writes mFillings by hand, calls one helper and compares what is left, order included, as the
 * list order shows which entries stayed and where a new one went. The recorder shows whether a
 * helper also reported a creation.
 */
#include "FillingFixture.h"

#include <tuple>

using FillingList = FillingTest;

namespace {

FillBlockBox fillAt(int left, int top, int width, int height, Board* board)
{
    return FillBlockBox(BoundingBox::fromSize(left, top, width, height), board);
}

} // namespace

TEST_F(FillingList, point_inside_filling_counts_the_border_cells)
{
    EXPECT_FALSE(filling->pointInsideFilling(2, 2));
    filling->mFillings.push_back(fillAt(1, 1, 3, 4, board));
    // The filling covers columns 1 to 3 and rows 1 to 4, so 3,4 is its last cell, while 4,2 and
    // 2,5 are one step outside.
    const std::tuple<int, int, bool> cases[] = {{1, 1, true},  {3, 4, true},  {2, 2, true},  {0, 1, false},
                                                {4, 2, false}, {2, 0, false}, {2, 5, false}, {3, 1, true}};
    for (const auto& [x, y, inside] : cases)
        EXPECT_EQ(filling->pointInsideFilling(x, y), inside) << x << "," << y;
}

TEST_F(FillingList, fill_block_list_remove_takes_every_copy_of_the_first_match)
{
    const FillBlockBox a = fillAt(0, 0, 3, 3, board);
    const FillBlockBox b = fillAt(4, 0, 3, 3, board);
    filling->mFillings = {a, b, a};

    filling->fillBlockListRemove(fillAt(0, 1, 3, 3, board)); // no such filling
    EXPECT_EQ(fillings(), (std::vector<std::string>{"0,0 3x3", "4,0 3x3", "0,0 3x3"}));

    // The id is part of the match, so a box with the right corners and another id removes nothing.
    FillBlockBox otherId = a;
    otherId.id += 1; // the same corners are not enough to find the first match
    filling->fillBlockListRemove(otherId);
    EXPECT_EQ(filling->mFillings.size(), 3u);

    filling->fillBlockListRemove(a);
    EXPECT_EQ(fillings(), std::vector<std::string>{"4,0 3x3"});
    EXPECT_TRUE(recorder.created.empty());
}

TEST_F(FillingList, remove_everything_inside_spares_the_filling_itself_and_the_ones_outside)
{
    const FillBlockBox outer = fillAt(0, 0, 6, 5, board);
    // outer spans columns 0 to 5 and rows 0 to 4. The square at 3,2 ends exactly in its last
    // corner and counts as inside; the one at 4,0 reaches column 6 and stays.
    filling->mFillings = {fillAt(0, 0, 3, 3, board), outer, fillAt(3, 2, 3, 3, board), fillAt(4, 0, 3, 3, board),
                          fillAt(7, 0, 3, 3, board)};
    filling->removeEvrythingInside(outer);
    EXPECT_EQ(fillings(), (std::vector<std::string>{"0,0 6x5", "4,0 3x3", "7,0 3x3"}));
    EXPECT_TRUE(recorder.created.empty());
}

TEST_F(FillingList, intersect_with_a_different_fill_ignores_the_one_named_and_the_ones_inside)
{
    const FillBlockBox left = fillAt(0, 0, 3, 3, board);
    const FillBlockBox right = fillAt(5, 0, 3, 3, board);
    filling->mFillings = {left, right};
    struct Case {
        int l, t, w, h;
        // Refers to the local copies and not to the list entries, so the helper has to recognise
        // the named filling by content, not by address.
        const FillBlockBox& named;
        bool expected;
    };
    // The fillings cover columns 0 to 2 and 5 to 7. Box 2,0 5x3 reaches columns 2 to 6 and cuts
    // both, so whichever is named, the other still counts.
    const Case cases[] = {
        {2, 0, 5, 3, left, true}, // partly over the right one
        {2, 0, 5, 3, right, true}, // partly over the left one
        {0, 0, 9, 3, left, false}, // both lie inside
        {6, 1, 3, 3, right, false}, // only over the named one
        {1, 0, 3, 3, right, true},  {0, 4, 9, 3, left, false}, // over neither
    };
    for (const Case& c : cases) {
        const BoundingBox box = BoundingBox::fromSize(c.l, c.t, c.w, c.h);
        EXPECT_EQ(filling->intersectWithDifferenFill(box, c.named), c.expected)
            << boxText(box) << " named " << boxText(c.named);
    }
}

TEST_F(FillingList, replace_fill_blocks_reports_one_replacement_and_swallows_what_it_covers)
{
    GameContainer::singleton()->multiplier = 4;
    filling->mFillings = {fillAt(0, 0, 3, 3, board), fillAt(3, 0, 3, 3, board), fillAt(8, 0, 3, 3, board)};
    // The first argument refers to an entry of the very list the call removes it from, so its
    // values must not be read through that reference after the removal.
    filling->replaceFillBlocks(filling->mFillings.front(), BoundingBox::fromSize(0, 0, 6, 3));

    // The replacement is added at the end, behind the untouched 8,0 3x3. The square at 3,0 goes as
    // well since it lies inside columns 0 to 5.
    EXPECT_EQ(fillings(), (std::vector<std::string>{"8,0 3x3", "0,0 6x3"}));
    ASSERT_EQ(recorder.created.size(), 1u);
    EXPECT_TRUE(recorder.created[0].replacement);
    // Eighteen cells at 100 each.
    EXPECT_EQ(recorder.created[0].points, 1800);
    EXPECT_EQ(recorder.created[0].multiplier, 4);
    EXPECT_TRUE(filling->mFillings.back().replacement);
}
