#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <utility>

#include "app/ResourcePath.h"
#include "board/Board.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"

namespace {

// A board whose tile size and window are set by the test, so the geometry does not depend on the
// resource set this process happened to choose.
class BoardTest : public testing::Test {
protected:
    void SetUp() override
    {
        board = Board::boardNode();
        ASSERT_NE(board, nullptr);
        board->retain();
        eng::AutoreleasePool::shared().drain();
    }

    void TearDown() override
    {
        board->release();
        eng::AutoreleasePool::shared().drain();
    }

    void shape(float tileSize, float winWidth, float winHeight, int columns, int rows)
    {
        board->mTileSize = tileSize;
        board->mWinSize = eng::Size(winWidth, winHeight);
        board->setBoardDimensions(columns, rows);
    }

    // Places one block over the given cells, as the finger tracker does.
    my_shared_ptr<TileBlock> place(std::initializer_list<std::pair<int, int>> cells)
    {
        my_shared_ptr<TileBlock> block(TileBlock::tile());
        for (auto [x, y] : cells) {
            board->mBlocks[x][y] = block;
            board->mTileStates[x][y] = TILE_BLOCK;
        }
        block->setInitialBlockNumberx(static_cast<int>(cells.size()));
        return block;
    }

    Board* board = nullptr;
};

TEST_F(BoardTest, construction_takes_the_window_and_the_resource_tile_size)
{
    eng::Director& director = eng::Director::shared();
    const eng::Size window = director.winSize();
    director.setWinSize(eng::Size(1000, 700));
    Board* other = Board::boardNode();
    director.setWinSize(window);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->mWinSize, eng::Size(1000, 700));
    EXPECT_FLOAT_EQ(other->mTileSize, static_cast<float>(ResourcePath::get()->tileSize));
    EXPECT_EQ(other->mWidth, 0);
    EXPECT_TRUE(other->mTileStates.empty());
    EXPECT_TRUE(other->mEdgeRects.empty());
    EXPECT_TRUE(other->mCornerRects.empty());
    EXPECT_EQ(other->mBlockBatch, nullptr);
    EXPECT_EQ(other->mFilling, nullptr);
    eng::AutoreleasePool::shared().drain(); // nobody retained it
}

TEST_F(BoardTest, dimensions_give_scroll_limits_centring_and_the_line_range)
{
    struct Case {
        float F, W, H;
        int columns, rows;
        bool scrollX, scrollY;
        float maxOffsetX, minOffsetY, lineEndX;
        float scale;
    };
    const Case cases[] = {
        // Smaller than the window: centred both ways...
        {90, 800, 480, 5, 3, false, false, 220, -150, 360, 1.0f},
        // ...half a pixel off the middle in a window of odd size, so the tiles' edges stay on pixels.
        {90, 801, 481, 5, 3, false, false, 221, -150, 360, 1.0f},
        // Overhang of exactly half a tile (board = window + 1.5 tiles) fits at full size...
        {60, 810, 810, 15, 15, false, false, -15, 15, 840, 1.0f},
        // ...one point more is drawn at 59/60 (tiles of whole pixels), centred with their edges
        // on whole pixels...
        {60, 809, 809, 15, 15, false, false, -8.5f, 21.9833f, 840, 59.0f / 60.0f},
        // ...down to 0.8 of its size...
        {60, 650, 650, 15, 15, false, false, -11, 141, 840, 0.8f},
        // ...below which it scrolls at full size.
        {60, 640, 640, 15, 15, true, true, 0, 0, 900, 1.0f},
        {40, 480, 320, 30, 6, true, false, 0, -60, 1200, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.columns << "x" << c.rows << " tiles of " << c.F << " on " << c.W << "x"
                                        << c.H);
        shape(c.F, c.W, c.H, c.columns, c.rows);
        EXPECT_FLOAT_EQ(board->mBoardWidth, c.columns * c.F);
        EXPECT_FLOAT_EQ(board->mBoardHeight, c.rows * c.F);
        EXPECT_FLOAT_EQ(board->mScrollExtentX, c.columns * c.F - c.W - c.F);
        EXPECT_FLOAT_EQ(board->mMaxOffsetY, c.rows * c.F - c.H - c.F);
        EXPECT_FLOAT_EQ(board->mScale, c.scale);
        EXPECT_EQ(board->mCanScrollX, c.scrollX);
        EXPECT_EQ(board->mCanScrollY, c.scrollY);
        EXPECT_NEAR(board->mMaxOffsetX, c.maxOffsetX, 1e-3);
        EXPECT_NEAR(board->mMinOffsetY, c.minOffsetY, 1e-3);
        // Where the board rests, the left edge of column 0 and the top edge of row 0 are on pixels.
        const float tile = std::round(c.scale * c.F);
        EXPECT_NEAR(std::remainder(board->mMaxOffsetX - tile / 2, 1.0f), 0.0f, 1e-3);
        EXPECT_NEAR(std::remainder(board->mMinOffsetY + c.scale * c.H - tile / 2, 1.0f), 0.0f, 1e-3);
        EXPECT_FLOAT_EQ(board->mLineStartX, 0.0f);
        EXPECT_FLOAT_EQ(board->mLineEndX, c.lineEndX);
        EXPECT_FLOAT_EQ(board->mOffsetX, board->mMaxOffsetX);
        EXPECT_FLOAT_EQ(board->mOffsetY, board->mMinOffsetY);
    }
}

TEST_F(BoardTest, dimensions_size_every_grid_with_its_defaults)
{
    shape(60, 800, 480, 3, 2);
    place({{0, 0}, {1, 0}});
    board->mCovered[2][1] = true;
    board->mFrameCells[1][1] = 7;

    shape(60, 800, 480, 4, 3); // sizing again starts from clean grids
    EXPECT_EQ(board->mWidth, 4);
    EXPECT_EQ(board->mHeight, 3);
    ASSERT_EQ(board->mTileStates.size(), 4u);
    ASSERT_EQ(board->mCovered.size(), 4u);
    ASSERT_EQ(board->mFrameCells.size(), 4u);
    ASSERT_EQ(board->mBlocks.size(), 4u);
    ASSERT_EQ(board->mBlockSprites.size(), 4u);
    for (int x = 0; x < 4; ++x) {
        ASSERT_EQ(board->mTileStates[x].size(), 3u);
        ASSERT_EQ(board->mCovered[x].size(), 3u);
        ASSERT_EQ(board->mFrameCells[x].size(), 3u);
        ASSERT_EQ(board->mBlocks[x].size(), 3u);
        ASSERT_EQ(board->mBlockSprites[x].size(), 3u);
        for (int y = 0; y < 3; ++y) {
            EXPECT_EQ(board->mTileStates[x][y], TILE_NONE);
            EXPECT_FALSE(board->mCovered[x][y]);
            EXPECT_EQ(board->mFrameCells[x][y], -1);
            EXPECT_FALSE(board->mBlocks[x][y]);
            EXPECT_EQ(board->mBlockSprites[x][y], nullptr);
        }
    }
}

TEST_F(BoardTest, points_map_to_tiles_by_truncation)
{
    const float F = 90, H = 480;
    shape(F, 800, H, 10, 10);
    struct Case {
        float x, y;
        int column, row;
    };
    const Case cases[] = {
        {0, H, 0, 0}, // centre of the top-left tile
        {-0.9f * F, H, 0, 0}, // left of column 0 still truncates to 0
        {F / 2, H, 1, 0}, // a tile's right edge belongs to the next tile
        {F / 2 - 0.01f, H, 0, 0},
        {-1.6f * F, H, -1, 0},
        {2 * F, H - 3 * F, 2, 3},
        {2 * F + 44, H - 3 * F - 44, 2, 3},
        {0, H + 0.9f * F, 0, 0}, // above the top row
        {0, H + 1.6f * F, 0, -1},
        {0, H - F / 2, 0, 1},
        {9 * F, H - 9 * F, 9, 9},
        {10 * F, H - 10 * F, 10, 10}, // no bounds check: the caller tests the result
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        const std::pair<int, int> tile = board->converToBoard(c.x, c.y);
        EXPECT_EQ(tile.first, c.column);
        EXPECT_EQ(tile.second, c.row);
    }
}

TEST_F(BoardTest, clearing_frees_blocks_and_uncovers_but_keeps_the_map)
{
    shape(60, 800, 480, 4, 3);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 3; ++y)
            board->mTileStates[x][y] = (x == 3 && y == 2) ? TILE_NONE : TILE_FREE;
    board->mFrameCells[3][2] = 40;
    board->mPlayableCount = 11;
    my_shared_ptr<TileBlock> kept = place({{0, 0}, {1, 0}, {1, 1}});
    place({{2, 0}, {2, 1}}); // held by the grid alone
    board->mCovered[0][2] = board->mCovered[1][2] = true;
    board->mCoveredCount = 2;
    board->mOffsetX = -33;

    board->clearBoard();

    EXPECT_EQ(kept.use_count(), 1); // every cell let go of it
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 3; ++y) {
            EXPECT_EQ(board->mTileStates[x][y], (x == 3 && y == 2) ? TILE_NONE : TILE_FREE);
            EXPECT_FALSE(board->mCovered[x][y]);
            EXPECT_FALSE(board->mBlocks[x][y]);
            EXPECT_EQ(board->mBlockSprites[x][y], nullptr);
        }
    }
    EXPECT_EQ(board->mCoveredCount, 0);
    EXPECT_EQ(board->mPlayableCount, 11);
    EXPECT_EQ(board->mFrameCells[3][2], 40);
    EXPECT_FLOAT_EQ(board->mOffsetX, -33);
}

TEST_F(BoardTest, cells_of_one_figure_share_a_block_that_lives_with_its_last_cell)
{
    shape(60, 800, 480, 3, 3);
    place({{0, 0}, {0, 1}, {0, 2}});
    TileBlock* block = board->mBlocks[0][0].get();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(board->mBlocks[0][2].get(), block);
    EXPECT_EQ(board->mBlocks[0][0].use_count(), 3);

    {
        // Work on a cell's block through a local copy: clearing every cell under it is safe.
        my_shared_ptr<TileBlock> working = board->mBlocks[0][1];
        for (int y = 0; y < 3; ++y) {
            board->mBlocks[0][y].reset();
            working->decBlocksCount();
        }
        EXPECT_EQ(working->mBlocksCount, 0);
        EXPECT_EQ(working.use_count(), 1);
    }
    // The last reference went with the local copy; under the sanitizer a double free or a leak
    // would show here.
    EXPECT_FALSE(board->mBlocks[0][0]);
}

} // namespace
