#include "MaskText.h"

#include "figures/FingerTracker.h"
#include "figures/IOnFingerTrackerCallback.h"
#include "model/BoardGrid.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Records every report as text: "tile x,y mask" or "invalid".
struct Recorder : IOnFingerTrackerCallback {
    std::vector<std::string> events;
    void onNewTileDrawn(int x, int y, const FigureMask& mask) override
    {
        events.push_back("tile " + std::to_string(x) + "," + std::to_string(y) + " " + textOf(mask));
    }
    void onInvalidTile() override { events.push_back("invalid"); }
};

// An 8 × 7 board of free tiles with one hole (no tile) at (0, 0) and one block at (7, 6).
class FingerTrackerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        board.mTileSize = 60.0f;
        board.resizeGrids(8, 7);
        for (auto& column : board.mTileStates)
            column.assign(column.size(), TILE_FREE);
        board.mTileStates[0][0] = TILE_NONE;
        board.mTileStates[7][6] = TILE_BLOCK;
        tracker.initialize(&board, &recorder);
    }

    void drawAll(const std::vector<std::pair<int, int>>& tiles)
    {
        for (const auto& [x, y] : tiles)
            tracker.draw(x, y);
    }

    BoardGrid board;
    Recorder recorder;
    FingerTracker tracker;
};

} // namespace

TEST_F(FingerTrackerTest, positions_that_cannot_be_traced_are_reported_and_change_nothing)
{
    const std::pair<int, int> positions[] = {{-1, 0}, {8, 0}, {3, -1}, {3, 7}, {0, 0}, {7, 6}};
    for (const auto& [x, y] : positions) {
        recorder.events.clear();
        tracker.draw(x, y);
        EXPECT_EQ(recorder.events, std::vector<std::string>{"invalid"}) << x << "," << y;
        EXPECT_EQ(tracker.calculateFigure().mRows, 0) << x << "," << y;
        EXPECT_EQ(tracker.mMinX, 8);
        EXPECT_EQ(tracker.mMaxX, 0);
        EXPECT_EQ(tracker.mMinY, 7);
        EXPECT_EQ(tracker.mMaxY, 0);
    }
}

TEST_F(FingerTrackerTest, each_new_tile_reports_the_whole_trace_cut_to_its_box)
{
    struct Case {
        std::vector<std::pair<int, int>> tiles;
        std::vector<std::string> events;
        int packed;
    };
    const Case cases[] = {
        // Coming back to a traced tile says nothing.
        {{{3, 5}, {4, 5}, {3, 5}}, {"tile 3,5 X", "tile 4,5 XX"}, 3},
        // Tiles need not touch.
        {{{2, 2}, {4, 4}}, {"tile 2,2 X", "tile 4,4 Xoo/ooo/ooX"}, 257},
        {{{5, 1}, {5, 2}, {6, 2}}, {"tile 5,1 X", "tile 5,2 X/X", "tile 6,2 Xo/XX"}, 11},
        // Growing the box to the left and upwards moves the earlier tiles inside the mask.
        {{{6, 4}, {5, 3}, {6, 3}, {5, 3}}, {"tile 6,4 X", "tile 5,3 Xo/oX", "tile 6,3 XX/oX"}, 13},
        // An invalid tile in the middle leaves the trace as it was.
        {{{1, 1}, {0, 0}, {2, 1}}, {"tile 1,1 X", "invalid", "tile 2,1 XX"}, 3},
    };
    for (const Case& c : cases) {
        tracker.clear();
        recorder.events.clear();
        drawAll(c.tiles);
        EXPECT_EQ(recorder.events, c.events);
        EXPECT_EQ(tracker.calculateFigure().mBitMask, c.packed);
    }
}

TEST_F(FingerTrackerTest, an_accepted_trace_becomes_one_shared_block)
{
    drawAll({{2, 1}, {2, 2}, {3, 2}, {4, 2}});
    const eng::RgbColor green(87, 160, 8);
    tracker.copyNewFigureToBoard(green);

    const my_shared_ptr<TileBlock> block = board.mBlocks[2][1];
    ASSERT_TRUE(block);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{2, 1}, {2, 2}, {3, 2}, {4, 2}}) {
        EXPECT_EQ(board.mBlocks[x][y].get(), block.get()) << x << "," << y;
        EXPECT_EQ(board.mTileStates[x][y], TILE_BLOCK) << x << "," << y;
    }
    EXPECT_FALSE(board.mBlocks[3][1]);
    EXPECT_EQ(board.mTileStates[3][1], TILE_FREE);
    EXPECT_EQ(block.use_count(), 5); // four cells and the local copy
    EXPECT_EQ(block->mInitialBlocks, 4);
    EXPECT_EQ(block->mBlocksCount, 4);
    EXPECT_FALSE(block->fragment());
    EXPECT_EQ(block->mBaseColor, green);
    EXPECT_EQ(block->mColor, green);
    EXPECT_EQ(block->mPaleColor, eng::RgbColor(238, 245, 230));
    // The trace stays for the game scene to clear.
    EXPECT_EQ(textOf(tracker.calculateFigure()), "Xoo/XXX");

    // The new block tiles are no longer traceable.
    tracker.clear();
    recorder.events.clear();
    tracker.draw(3, 2);
    EXPECT_EQ(recorder.events, std::vector<std::string>{"invalid"});
}

TEST_F(FingerTrackerTest, clear_forgets_the_trace)
{
    drawAll({{1, 1}, {6, 5}});
    tracker.mStrokes = 1;
    tracker.mFingerDown = true;
    tracker.clear();

    for (const auto& column : tracker.mTraced)
        for (bool traced : column)
            EXPECT_FALSE(traced);
    EXPECT_EQ(tracker.mMinX, 8);
    EXPECT_EQ(tracker.mMaxX, 0);
    EXPECT_EQ(tracker.mMinY, 7);
    EXPECT_EQ(tracker.mMaxY, 0);
    EXPECT_EQ(tracker.mStrokes, 0);
    EXPECT_FALSE(tracker.mFingerDown);

    // The first tile after a clear sets the whole box.
    tracker.draw(4, 3);
    EXPECT_EQ(textOf(tracker.calculateFigure()), "X");
}

TEST(ColorMix, pale_colours_of_the_palette)
{
    struct Case {
        eng::RgbColor colour;
        eng::RgbColor pale;
    };
    const Case cases[] = {
        {{189, 21, 8}, {248, 231, 230}}, {{253, 115, 26}, {254, 241, 232}}, {{254, 193, 25}, {254, 248, 232}},
        {{87, 160, 8}, {238, 245, 230}}, {{32, 42, 93}, {232, 233, 238}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(colorMix(c.colour, 0.1f, eng::RgbColor(255, 255, 255), 0.9f), c.pale)
            << int(c.colour.r) << "," << int(c.colour.g) << "," << int(c.colour.b);
}

TEST(ColorMix, channels_truncate_and_keep_their_low_eight_bits)
{
    // 2 × 200 = 400 keeps 400 - 256 = 144; 0.5 × 3 = 1.5 truncates to 1.
    EXPECT_EQ(colorMix({200, 3, 255}, 2.0f, {0, 0, 0}, 0.0f), eng::RgbColor(144, 6, 254));
    EXPECT_EQ(colorMix({200, 3, 255}, 0.5f, {0, 0, 0}, 0.5f), eng::RgbColor(100, 1, 127));
    // Far outside any integer range every low bit is 0, whichever the sign.
    EXPECT_EQ(colorMix({200, 3, 255}, 1e30f, {0, 0, 0}, 0.0f), eng::RgbColor(0, 0, 0));
    EXPECT_EQ(colorMix({200, 3, 255}, -1e30f, {0, 0, 0}, 0.0f), eng::RgbColor(0, 0, 0));
}
