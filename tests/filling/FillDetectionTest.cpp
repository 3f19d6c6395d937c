/*
 * Takes checkFilling from a drawn board to the finished list: solid block rectangles of at least 3
 * by 3 become candidates sorted by area, and each one is then added as a filling, put in place of
 * an existing one, or rejected. draw sets the tiles, the scan reads them through mBoard, and the
 * outcome is read from mFillings, mCandidates and the copies the recorder keeps. Fillings and
 * recorded copies outlive a scan, so a case that scans more than once clears whatever must not
 * carry over.
 */
#include "FillingFixture.h"

#include <algorithm>
#include <iterator>
#include <set>

using FillDetection = FillingTest;

TEST_F(FillDetection, a_solid_three_by_three_square_becomes_one_filling)
{
    draw({
        ".....",
        ".XXX.",
        ".XXX.",
        ".XXX.",
        ".....",
    });
    // The filling takes its multiplier when it is made, so this has to be set before the scan;
    // SetUp left it at 1.
    GameContainer::singleton()->multiplier = 3;
    EXPECT_TRUE(filling->checkFilling());

    EXPECT_EQ(fillings(), std::vector<std::string>{"1,1 3x3"});
    ASSERT_EQ(recorder.created.size(), 1u);
    const FillBlockBox& made = recorder.created[0];
    // The closed form of the corner hash in terms of left, top and size. 17 * 31^4 - 32 gives
    // 15699825, left weighs 29791 + 31 because right moves with it, top weighs 961 + 1 because
    // bottom does, and 31 * 3 + 3 gives the 96 for the size.
    EXPECT_EQ(made.id, 15699825 + 29822 * 1 + 962 * 1 + 96);
    EXPECT_EQ(made.right, 3);
    EXPECT_EQ(made.bottom, 3);
    EXPECT_FALSE(made.replacement);
    // Nine cells at 100 each. The multiplier is carried next to the points and not worked into
    // them.
    EXPECT_EQ(made.points, 900);
    EXPECT_EQ(made.multiplier, 3);
    EXPECT_EQ(made.board, board);
    EXPECT_EQ(filling->mFillings.front().points, 900);
}

TEST_F(FillDetection, shapes_without_a_solid_three_by_three_yield_nothing)
{
    const std::vector<std::vector<const char*>> pictures = {
        {".XX..", ".XX..", ".XX..", ".XX..", ".XX.."}, // 2 × 5
        {".....", "XXXXX", "XXXXX", ".....", "....."}, // 5 × 2
        {".....", ".XXX.", ".X.X.", ".XXX.", "....."}, // centre missing
        {".....", ".XXX.", ".XXX.", ".XX..", "....."}, // corner missing
        {"X....", "X....", "XXX..", "XXX..", "....."}, // an L three rows high
        {"XXXo.", "XX.XX", "XXXXX", "oXX.X", "..XXX"}, // every 3 × 3 spot broken by a free tile or a hole
        {".....", ".....", ".....", ".....", "....."},
    };
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture[0]);
        // draw rewrites the tiles but leaves the list alone, so a filling made for one picture
        // would otherwise still be there for the next.
        filling->mFillings.clear();
        recorder.created.clear();
        draw(picture);
        EXPECT_FALSE(filling->checkFilling());
        EXPECT_TRUE(filling->mFillings.empty());
        EXPECT_TRUE(recorder.created.empty());
    }
}

TEST_F(FillDetection, a_four_by_four_square_ends_as_one_filling_through_replacements)
{
    draw({
        "......",
        ".XXXX.",
        ".XXXX.",
        ".XXXX.",
        ".XXXX.",
        "......",
    });
    EXPECT_TRUE(filling->checkFilling());

    EXPECT_EQ(fillings(), std::vector<std::string>{"1,1 4x4"});
    ASSERT_GE(recorder.created.size(), 2u);
    EXPECT_FALSE(recorder.created.front().replacement);
    EXPECT_EQ(boxText(recorder.created.front()), "1,1 3x3");
    // Each step has to be a replacement by a larger rectangle. How many steps lie between the 3x3
    // and the 4x4 is left open, so only the two ends are named.
    for (size_t i = 1; i < recorder.created.size(); ++i) {
        EXPECT_TRUE(recorder.created[i].replacement) << i;
        EXPECT_GT(recorder.created[i].area, recorder.created[i - 1].area) << i;
    }
    EXPECT_EQ(boxText(recorder.created.back()), "1,1 4x4");
    EXPECT_EQ(filling->mFillings.front().points, 1600);
}

TEST_F(FillDetection, every_candidate_is_a_solid_rectangle_found_once_smallest_first)
{
    draw({
        "XXXXX.",
        "XXXXX.",
        "XXXX..",
        "XXX...",
        "XXX.XX",
    });
    filling->checkFilling();

    // insert reports false for a text already in the set, which is how a rectangle found twice
    // shows up. The loop alone would pass on an empty list; the named rectangles at the end rule
    // that out.
    std::set<std::string> seen;
    for (const BoundingBox& box : filling->mCandidates) {
        EXPECT_TRUE(seen.insert(boxText(box)).second) << boxText(box) << " twice";
        EXPECT_GE(box.width, 3);
        EXPECT_GE(box.height, 3);
        // The id is the hash of the four corners, written out here rather than asked of the code.
        EXPECT_EQ(box.id, (((17 * 31 + box.left) * 31 + box.top) * 31 + box.right) * 31 + box.bottom);
        // right and bottom are the last cells inside the box, not one past it, so both loops
        // include them.
        for (int x = box.left; x <= box.right; ++x)
            for (int y = box.top; y <= box.bottom; ++y)
                EXPECT_EQ(board->mTileStates[x][y], TILE_BLOCK) << boxText(box) << " at " << x << "," << y;
    }
    // Small ones must come first because a larger candidate can replace a filling made earlier in
    // the same scan, while an equal or smaller one that overlaps cannot. Neighbours of equal area
    // count as sorted.
    EXPECT_TRUE(std::is_sorted(filling->mCandidates.begin(), filling->mCandidates.end(),
                               [](const BoundingBox& a, const BoundingBox& b) { return a.area < b.area; }));
    // The tallest and the widest rectangles are among them, each found by one of the two scans.
    for (const char* wanted : {"0,0 3x5", "0,1 3x4", "0,0 4x3", "1,0 3x3"})
        EXPECT_EQ(seen.count(wanted), 1u) << wanted;
}

TEST_F(FillDetection, a_larger_rectangle_around_a_growing_filling_replaces_it_and_starts_again)
{
    draw({
        ".......",
        ".XXX...",
        ".XXX...",
        ".XXX...",
        ".......",
    });
    ASSERT_TRUE(filling->checkFilling());
    // Its growth has begun.
    filling->mFillings.front().currentHeight = 40.0f;
    filling->mFillings.front().growElapsed = 1.5f;
    // Drops the report of the first 3x3, which was no replacement and would fail the loop at the
    // end.
    recorder.created.clear();

    placeBlocks(4, 1, 2, 3);
    EXPECT_TRUE(filling->checkFilling());
    EXPECT_EQ(fillings(), std::vector<std::string>{"1,1 5x3"});
    const FillBlockBox& grown = filling->mFillings.front();
    EXPECT_TRUE(grown.replacement);
    EXPECT_TRUE(grown.growing);
    // The 40 already grown is not carried over: the replacement is a new filling that grows from
    // nothing. Having begun to grow does not protect a filling from a rectangle that takes it in
    // whole.
    EXPECT_EQ(grown.currentHeight, 0.0f);
    EXPECT_EQ(grown.growElapsed, 0.0f);
    ASSERT_FALSE(recorder.created.empty());
    EXPECT_EQ(boxText(recorder.created.back()), "1,1 5x3");
    for (const FillBlockBox& made : recorder.created)
        EXPECT_TRUE(made.replacement) << boxText(made);
}

// An existing filling at 1,1 3x3 in a given state, then blocks placed next to it.
TEST_F(FillDetection, overlapping_candidates_against_an_existing_filling)
{
    struct Case {
        const char* what;
        bool growing;
        // Together with currentHeight this gives the state: growing at height 0 has not begun,
        // growing above 0 has begun, and not growing is finished.
        float currentHeight;
        int left, top, width, height; // the blocks placed
        bool changed;
        std::vector<std::string> after;
    };
    // The old filling covers columns and rows 1 to 3, nine cells. A finished one yields to nothing
    // that touches it. One only partly covered gives way if it has not begun and the newcomer is
    // larger: 2,2 4x3 has twelve cells and wins at height 0 but loses at height 5, while 2,2 3x3
    // has nine and loses even at height 0. In the last row column 4 stays free, so both squares
    // stand side by side.
    const Case cases[] = {
        {"larger and around a finished one", false, 80.0f, 4, 1, 2, 3, false, {"1,1 3x3"}},
        {"sharing one corner with a finished one", false, 80.0f, 3, 3, 3, 3, false, {"1,1 3x3"}},
        {"larger, partly over one whose growth began", true, 5.0f, 2, 2, 4, 3, false, {"1,1 3x3"}},
        {"larger, partly over one that has not begun", true, 0.0f, 2, 2, 4, 3, true, {"2,2 4x3"}},
        {"as large, partly over one that has not begun", true, 0.0f, 2, 2, 3, 3, false, {"1,1 3x3"}},
        {"apart from a finished one", false, 80.0f, 5, 1, 3, 3, true, {"1,1 3x3", "5,1 3x3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        filling->mFillings.clear();
        recorder.created.clear();
        draw({
            "........",
            ".XXX....",
            ".XXX....",
            ".XXX....",
            "........",
            "........",
        });
        ASSERT_TRUE(filling->checkFilling());
        filling->mFillings.front().growing = c.growing;
        filling->mFillings.front().currentHeight = c.currentHeight;

        placeBlocks(c.left, c.top, c.width, c.height);
        EXPECT_EQ(filling->checkFilling(), c.changed);
        EXPECT_EQ(fillings(), c.after);
        // The recorder is not cleared between the two scans, so one entry is the original square
        // and any further one comes from the second scan.
        EXPECT_EQ(recorder.created.size() > 1, c.changed);
    }
}

TEST_F(FillDetection, a_candidate_equal_to_a_filling_is_rejected)
{
    draw({"XXX", "XXX", "XXX"});
    ASSERT_TRUE(filling->checkFilling());
    // The cells stay blocks until the walking line removes them, so the scan finds them again.
    EXPECT_FALSE(filling->checkFilling());
    EXPECT_EQ(fillings(), std::vector<std::string>{"0,0 3x3"});
    // Still the single report of the first scan: a rejected candidate causes no callback.
    EXPECT_EQ(recorder.created.size(), 1u);
}

// Fillings never overlap: each replacement checks the other fillings it would cut into.
TEST_F(FillDetection, a_long_bar_grows_through_a_chain_that_never_overlaps)
{
    draw({
        "XXXXXXX",
        "XXXXXXX",
        "XXXXXXX",
        ".......",
    });
    EXPECT_TRUE(filling->checkFilling());
    // 2,0 4x3 covers columns 2 to 5: it takes in 3,0 3x3 whole and cuts only 0,0 3x3, which has
    // not begun to grow, so both give way. 0,0 4x3 comes earlier but would take in the first
    // square and cut the second, and is not made. 0,0 5x3 then replaces the 4x3 it partly covers,
    // and the last two each take in the one before.
    EXPECT_EQ(reported(), (std::vector<std::string>{"0,0 3x3", "3,0 3x3", "2,0 4x3", "0,0 5x3", "0,0 6x3", "0,0 7x3"}));
    EXPECT_EQ(fillings(), std::vector<std::string>{"0,0 7x3"});
}

// Of two candidates of equal area the one the scan meets first wins: at one anchor the rows
// scan comes before the columns scan, so the tall rectangle replaces the square first and the
// wide one then only overlaps it.
TEST_F(FillDetection, of_equal_candidates_the_first_found_wins)
{
    draw({
        "XXXX.",
        "XXXX.",
        "XXXX.",
        "XXX..",
        ".....",
    });
    EXPECT_TRUE(filling->checkFilling());
    EXPECT_EQ(fillings(), std::vector<std::string>{"0,0 3x4"});
    // Both rectangles have twelve cells, so once 3x4 is in place 4x3 is not larger and cannot push
    // it out.
    EXPECT_EQ(reported(), (std::vector<std::string>{"0,0 3x3", "0,0 3x4"}));
}

TEST_F(FillDetection, separate_squares_become_separate_fillings_in_scan_order)
{
    draw({
        "....XXX",
        "XXX.XXX",
        "XXX.XXX",
        "XXX....",
        ".......",
    });
    EXPECT_TRUE(filling->checkFilling());
    // The square at column 0 comes first although the other starts one row higher, so columns are
    // walked before rows.
    EXPECT_EQ(fillings(), (std::vector<std::string>{"0,1 3x3", "4,0 3x3"}));
}

TEST_F(FillDetection, add_unique_bounding_box_drops_equal_boxes_only)
{
    const BoundingBox a = BoundingBox::fromSize(0, 0, 3, 3);
    const BoundingBox b = BoundingBox::fromSize(1, 0, 3, 3);
    // Same corners but another id: equality takes in the id, so this box counts as a different
    // one.
    BoundingBox otherId = a;
    otherId.id += 1;
    filling->mCandidates.clear();
    filling->addUniqueBoundingBox(a);
    filling->addUniqueBoundingBox(b);
    filling->addUniqueBoundingBox(a);
    filling->addUniqueBoundingBox(otherId);
    ASSERT_EQ(filling->mCandidates.size(), 3u);
    EXPECT_EQ(filling->mCandidates[0], a);
    EXPECT_EQ(filling->mCandidates[1], b);
    EXPECT_EQ(filling->mCandidates[2], otherId);

    // Emptied from outside, the candidates start afresh.
    filling->mCandidates.clear();
    filling->addUniqueBoundingBox(b);
    EXPECT_EQ(filling->mCandidates, std::vector<BoundingBox>{b});

    // Replaced from outside by as many other boxes, the new contents count.
    filling->mCandidates = {a};
    // The list held one box before the assignment and holds one after it. A record of known boxes
    // that was checked against the list by count alone would still name b and wrongly drop it
    // here.
    filling->addUniqueBoundingBox(b);
    EXPECT_EQ(filling->mCandidates, (std::vector<BoundingBox>{a, b}));

    // The candidates a scan leaves behind count too.
    draw({"XXX", "XXX", "XXX"});
    filling->checkFilling();
    ASSERT_EQ(filling->mCandidates.size(), 1u);
    filling->addUniqueBoundingBox(BoundingBox::fromSize(0, 0, 3, 3));
    EXPECT_EQ(filling->mCandidates.size(), 1u);
}

TEST_F(FillDetection, a_scan_forgets_the_candidates_of_the_last_one)
{
    draw({"XXX", "XXX", "XXX"});
    filling->checkFilling();
    // Without candidates left by the first scan, the empty list after the second would prove
    // nothing.
    ASSERT_FALSE(filling->mCandidates.empty());
    draw({"...", "...", "..."});
    EXPECT_FALSE(filling->checkFilling());
    EXPECT_TRUE(filling->mCandidates.empty());
}

TEST_F(FillDetection, without_a_board_a_scan_finds_nothing)
{
    // The scan has to return false before it reads a tile. The fixture keeps its own board pointer
    // and releases the board through that.
    filling->mBoard = nullptr;
    EXPECT_FALSE(filling->checkFilling());
}
