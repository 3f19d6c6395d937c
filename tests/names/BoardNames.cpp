/*
 * Pins down the names, types and call signatures of the board classes: the tiles and their blocks,
 * the grids and scroll limits held by Board, and the arrows of ScreenPanDirs. Most of it is
 * settled while compiling. The test at the end runs a TileBlock through losing a tile and being
 * passed by the walking line, which shows how its counts and its age respond.
 */
#include "Names.h"

#include "board/Board.h"
#include "board/PixelOffset.h"
#include "board/ScreenPanDirs.h"
#include "board/TILE_STATE.h"
#include "board/TileBlock.h"
#include "board/TileCalculator.h"
#include "board/my_shared_ptr.h"
#include "filling/FillBlockBox.h"
#include "filling/Filling.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

static_assert(std::is_enum_v<TILE_STATE>);
// TILE_NONE being 0 makes it the value of a value-initialised cell, such as those std::vector adds
// on a plain resize.
static_assert(TILE_NONE == 0 && TILE_FREE == 1 && TILE_BLOCK == 2);

// The aliases also serve the macros: angle brackets do not protect a comma from the preprocessor,
// so a std::map type written in place would split into two arguments.
template <class T>
using Grid = std::vector<std::vector<T>>;
using RectsByValue = std::map<int, eng::Rect>;

NAMED_FIELD(TileBlock, mId, int);
NAMED_FIELD(TileBlock, mInitialBlocks, int);
NAMED_FIELD(TileBlock, mBlocksCount, int);
NAMED_FIELD(TileBlock, mLastLinePass, int);
NAMED_FIELD(TileBlock, mAge, int);
NAMED_FIELD(TileBlock, mAppearing, bool);
NAMED_FIELD(TileBlock, mAppearedTiles, int);
NAMED_FIELD(TileBlock, mBaseColor, eng::RgbColor);
NAMED_FIELD(TileBlock, mColor, eng::RgbColor);
NAMED_FIELD(TileBlock, mPaleColor, eng::RgbColor);
// Static, so one counter serves the class, while mId belongs to a single block.
NAMED_STATIC(TileBlock, sTileBlockIdCounter, int);
NAMED_CALL(TileBlock::tile(), TileBlock*);
NAMED_CALL(obj<TileBlock>().setInitialBlockNumberx(4), void);
NAMED_CALL(obj<TileBlock>().decBlocksCount(), void);
NAMED_CALL(obj<TileBlock>().fragment(), bool);
NAMED_CALL(obj<TileBlock>().walkingLinePasses(1), void);
NAMED_CALL(obj<TileBlock>().resetAge(), void);

static_assert(sizeof(my_shared_ptr<TileBlock>) == 2 * sizeof(void*), "the object pointer and the count pointer");
NAMED_CALL(TileCalculator::calculate(90, 90, 9, 9), std::vector<eng::Rect>);

NAMED_FIELD(PixelOffset, x, int);
NAMED_FIELD(PixelOffset, y, int);

static_assert(std::is_base_of_v<eng::Node, Board>);
NAMED_FIELD(Board, mWidth, int);
NAMED_FIELD(Board, mHeight, int);
NAMED_FIELD(Board, mTileSize, float);
NAMED_FIELD(Board, mTileStates, Grid<TILE_STATE>);
// A std::vector of bool packs its cells, so indexing a non-const row gives a proxy object and not
// a bool reference.
NAMED_FIELD(Board, mCovered, Grid<bool>);
NAMED_FIELD(Board, mFrameCells, Grid<int>);
// Counted pointers let several cells share one TileBlock, and with it one count and one age.
NAMED_FIELD(Board, mBlocks, Grid<my_shared_ptr<TileBlock>>);
NAMED_FIELD(Board, mBlockSprites, Grid<eng::Sprite*>);
NAMED_FIELD(Board, mFilling, Filling*);
NAMED_FIELD(Board, mFrameRects, std::vector<eng::Rect>);
NAMED_FIELD(Board, mEdgeRects, RectsByValue);
NAMED_FIELD(Board, mCornerRects, RectsByValue);
NAMED_FIELD(Board, mPlayableCount, int);
NAMED_FIELD(Board, mCoveredCount, int);
NAMED_FIELD(Board, mBlockBatch, eng::SpriteBatch*);
NAMED_FIELD(Board, mMarkBatch, eng::SpriteBatch*);
NAMED_FIELD(Board, mWinSize, eng::Size);
NAMED_FIELD(Board, mBoardWidth, float);
NAMED_FIELD(Board, mBoardHeight, float);
NAMED_FIELD(Board, mCanScrollX, bool);
NAMED_FIELD(Board, mCanScrollY, bool);
NAMED_FIELD(Board, mMaxOffsetX, float);
NAMED_FIELD(Board, mMinOffsetY, float);
NAMED_FIELD(Board, mOffsetX, float);
NAMED_FIELD(Board, mOffsetY, float);
NAMED_FIELD(Board, mScrollExtentX, float);
NAMED_FIELD(Board, mMaxOffsetY, float);
NAMED_FIELD(Board, mLineStartX, float);
NAMED_FIELD(Board, mLineEndX, float);

// Grid, drawing and scrolling operations, with the argument types the board's callers use.
NAMED_CALL(Board::boardNode(), Board*);
NAMED_CALL(obj<Board>().setBoardDimensions(10, 8), void);
NAMED_CALL(obj<Board>().clearBoard(), void);
// Both halves of the returned pair are stated separately. The spelling converToBoard is the name
// callers must use.
NAMED_CALL(obj<Board>().converToBoard(1.0f, 2.0f).first, int);
NAMED_CALL(obj<Board>().converToBoard(1.0f, 2.0f).second, int);
NAMED_CALL(obj<Board>().spriteBlockRemoved(obj<eng::Node*>()), void);
NAMED_CALL(obj<Board>().initialize(obj<eng::SpriteBatch*>(), obj<eng::SpriteBatch*>(), obj<Filling*>()), void);
NAMED_CALL(obj<Board>().createBoardAndBackground(obj<eng::Node*>(), obj<eng::Node*>()), bool);
NAMED_CALL(obj<Board>().updateBoardScene(), void);
NAMED_CALL(obj<Board>().getCrossCheckValueAt(1, 1), int);
NAMED_CALL(obj<Board>().getSingleCornerCheckValueAt(1, 1, obj<PixelOffset const*>()), bool);
NAMED_CALL(obj<Board>().getCornerCheckValueAt(1, 1), int);
NAMED_CALL(obj<Board>().moveBoardBy(obj<eng::Point>()), bool);
NAMED_CALL(obj<Board>().removeBlocksAfterFilling(obj<FillBlockBox const>()), void);
NAMED_CALL(obj<Board>().removeAllFragments(), void);

static_assert(std::is_base_of_v<eng::Node, ScreenPanDirs>);
NAMED_FIELD(ScreenPanDirs, mUpArrow, eng::Sprite*);
NAMED_FIELD(ScreenPanDirs, mDownArrow, eng::Sprite*);
NAMED_FIELD(ScreenPanDirs, mLeftArrow, eng::Sprite*);
NAMED_FIELD(ScreenPanDirs, mRightArrow, eng::Sprite*);
NAMED_CALL(ScreenPanDirs::screenPanNode(), ScreenPanDirs*);
NAMED_CALL(obj<ScreenPanDirs>().updateDirsFromBoard(obj<Board const*>()), void);
NAMED_CALL(obj<ScreenPanDirs>().hideDirs(), void);

// A block keeps its two counts apart: it is a fragment once it has lost a tile.
TEST(BoardNames, block_counts_through_the_given_names)
{
    // The raw pointer goes straight into a counted one, so the test deletes nothing itself.
    my_shared_ptr<TileBlock> block(TileBlock::tile());
    block->setInitialBlockNumberx(4);
    EXPECT_FALSE(block->fragment());
    // Four of four tiles is whole; this leaves three of four, which makes the block a fragment.
    block->decBlocksCount();
    EXPECT_TRUE(block->fragment());
    block->walkingLinePasses(1);
    // The same pass number again: a block ages once per pass, so this second call leaves mAge at
    // 1.
    block->walkingLinePasses(1);
    EXPECT_EQ(1, block->mAge);
    block->resetAge();
    EXPECT_EQ(0, block->mAge);
}
