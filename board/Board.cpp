#include "board/Board.h"

#include "app/ResourcePath.h"
#include "board/TileCalculator.h"
#include "engine/director/Director.h"
#include "engine/gfx/Texture2D.h"
#include "engine/gfx/TextureCache.h"
#include "engine/nodes/SpriteBatch.h"

namespace {

// The board-frame picture is an atlas of 9 × 9 cells.
const int kFrameColumns = 9;
const int kFrameRows = 9;

template <class T>
void resizeGrid(std::vector<std::vector<T>>& grid, int width, int height, const T& value)
{
    grid.assign(static_cast<std::size_t>(width), std::vector<T>(static_cast<std::size_t>(height), value));
}

} // namespace

Board* Board::boardNode()
{
    return eng::create<Board>();
}

bool Board::init()
{
    if (!eng::Node::init())
        return false;
    mWinSize = eng::Director::shared().winSize();
    const ResourcePath* resources = ResourcePath::get();
    mTileSize = static_cast<float>(resources->tileSize);

    // Without the picture the cache has already named the missing file; the board still works as
    // a model and simply has no frame cells to draw.
    eng::Texture2D* frame = eng::TextureCache::shared().addImage(resources->boardFrame);
    if (frame) {
        const eng::Size& size = frame->contentSize();
        mFrameRects = TileCalculator::calculate(static_cast<int>(size.width), static_cast<int>(size.height),
                                                kFrameColumns, kFrameRows);
    }
    return true;
}

void Board::setBoardDimensions(int width, int height)
{
    mWidth = width;
    mHeight = height;

    resizeGrid(mTileStates, width, height, TILE_NONE);
    resizeGrid(mCovered, width, height, false);
    resizeGrid(mFrameCells, width, height, -1);
    resizeGrid(mBlocks, width, height, my_shared_ptr<TileBlock>());
    resizeGrid(mBlockSprites, width, height, static_cast<eng::Sprite*>(nullptr));

    const float F = mTileSize;
    const float W = mWinSize.width;
    const float H = mWinSize.height;
    mBoardWidth = width * F;
    mBoardHeight = height * F;
    mScrollExtentX = mBoardWidth - W - F;
    mMaxOffsetY = mBoardHeight - H - F;

    // Half a tile of overhang is tolerated before the board scrolls.
    mCanScrollX = mScrollExtentX > F / 2;
    mCanScrollY = mMaxOffsetY > F / 2;

    mLineStartX = 0.0f;
    if (mCanScrollX) {
        mMaxOffsetX = 0.0f;
        mLineEndX = mBoardWidth;
    } else {
        // Tile centres sit on multiples of F, so the board spans [-F/2, mBoardWidth - F/2].
        mMaxOffsetX = (F + W - mBoardWidth) / 2;
        mLineEndX = mBoardWidth - F;
    }

    if (mCanScrollY)
        mMinOffsetY = 0.0f;
    else
        mMinOffsetY = (mBoardHeight - H) / 2 - F / 2;

    mOffsetX = mMaxOffsetX;
    mOffsetY = mMinOffsetY;
}

void Board::clearBoard()
{
    if (mBlockBatch)
        mBlockBatch->removeAllChildren(true);
    if (mMarkBatch)
        mMarkBatch->removeAllChildren(true);

    for (int x = 0; x < mWidth; ++x) {
        for (int y = 0; y < mHeight; ++y) {
            if (mTileStates[x][y] == TILE_BLOCK)
                mTileStates[x][y] = TILE_FREE;
            mCovered[x][y] = false;
            mBlocks[x][y].reset();
            mBlockSprites[x][y] = nullptr;
        }
    }
    mCoveredCount = 0;
}

std::pair<int, int> Board::converToBoard(float x, float y) const
{
    const float F = mTileSize;
    const float H = mWinSize.height;
    // int() truncates towards zero: a point up to a tile left of column 0 still maps to column 0.
    const int column = static_cast<int>((x + F / 2) / F);
    const int row = static_cast<int>((F / 2 + H - y) / F);
    return {column, row};
}

void Board::spriteBlockRemoved(eng::Node* node)
{
    if (mBlockBatch && node)
        mBlockBatch->removeChild(node, true);
}
