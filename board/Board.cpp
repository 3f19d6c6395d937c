#include "board/Board.h"

#include <algorithm>
#include <cmath>

#include "app/ResourcePath.h"
#include "board/TileCalculator.h"
#include "engine/actions/CallFuncActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/director/Director.h"
#include "engine/gfx/Texture2D.h"
#include "engine/gfx/TextureCache.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatch.h"
// Only to see the filling node as the model it is (Filling : FillingModel): the board asks its
// fillings through the model, but keeps them as the node they are given as.
#include "filling/Filling.h"
#include "levels/BoardTileMapper.h"
#include "model/BlockColors.h"
#include "model/FillBlockBox.h"
#include "views/FragmentBlink.h"

namespace {

// The board-frame picture is an atlas of 9 × 9 cells.
const int kFrameColumns = 9;
const int kFrameRows = 9;
// The mark-border picture is an atlas of 6 × 3 cells.
const int kMarkColumns = 6;
const int kMarkRows = 3;

// Which atlas cell shows the border piece of each cross value (covered neighbours) and of each
// corner value (inner corners). Cross values missing here get no edge piece.
struct AtlasPiece {
    int key;
    int cell;
};
// Keys are the masks of getCrossCheckValueAt: 3 is 2 + 1, covered to the right and below, as in
// the top-left cell of a covered rectangle. Masks 6 and 9, a strip one cell wide, are among those
// without a piece.
const AtlasPiece kEdgePieces[] = {{3, 0}, {7, 1}, {5, 2}, {11, 6}, {15, 7}, {13, 8}, {10, 12}, {14, 13}, {12, 14}};
// The keys are the non-zero results of getCornerCheckValueAt; a new result there needs an entry
// here to be drawn.
const AtlasPiece kCornerPieces[] = {{14, 3}, {13, 4}, {6, 5}, {11, 9}, {7, 10}, {9, 11}};

// A new block tile starts at a quarter of its size and springs up to full size.
const float kPopStartScale = 0.25f;
const float kPopDurationSec = 0.25f;
// A removed fragment tile shrinks to nothing and fades out.
const float kVanishDurationSec = 0.5f;

// The offset nearest `ideal` that puts the tiles' edges on whole window pixels, for tiles
// `tile` pixels wide whose first centre lies `firstCentre` from the offset. Edges between pixels
// blur, and the frame's pieces then pick up a line of their neighbours in the atlas: a board
// centred in a window of odd size, or drawn smaller with tiles of an odd size, has them there.
float onWholePixels(float ideal, float firstCentre, float tile)
{
    const float edge = firstCentre - tile / 2;
    return std::round(ideal + edge) - edge;
}

template <class T>
void resizeGrid(std::vector<std::vector<T>>& grid, int width, int height, const T& value)
{
    // The outer vector holds columns, which gives the [x][y] indexing. Earlier contents are
    // replaced, not kept.
    grid.assign(static_cast<std::size_t>(width), std::vector<T>(static_cast<std::size_t>(height), value));
}

} // namespace

Board* Board::boardNode()
{
    return eng::create<Board>();
}

Board::Board()
{
    const ResourcePath* resources = ResourcePath::get();
    mBorderWidth = static_cast<float>(resources->borderWidth);
    mLineWidth = resources->lineWidth;
}

bool Board::init()
{
    if (!eng::Node::init())
        return false;
    mWinSize = eng::Director::shared().winSize();
    const ResourcePath* resources = ResourcePath::get();
    // Must be set before setBoardDimensions, which derives every length from it.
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
    resizeGrids(width, height);
    resizeGrid(mBlockSprites, width, height, static_cast<eng::Sprite*>(nullptr));

    mBoardWidth = width * mTileSize;
    mBoardHeight = height * mTileSize;
    mLineStartX = 0.0f;
    layOut();
}

void Board::reserveTopOfWindow(float pixels)
{
    // Whole pixels: a board placed between pixels blurs, and its frame pieces pick up a line of
    // their neighbours in the atlas.
    mTopInset = std::ceil(std::max(pixels, 0.0f));
    layOut();
}

void Board::layOut()
{
    const float F = mTileSize;
    // Half a tile of overhang (the frame ring) is tolerated before the board scrolls; the scale at
    // which a side just fits with it.
    const auto fitting = [F](float extent, float room) {
        const float needed = extent - 1.5f * F;
        return needed > room && needed > 0 ? room / needed : 1.0f;
    };
    const float fit =
        std::min(fitting(mBoardWidth, mWinSize.width), fitting(mBoardHeight, mWinSize.height - mTopInset));
    // Tiles of a whole number of pixels keep every tile's edges on pixels.
    const float scale = F > 0 ? std::floor(fit * F) / F : 1.0f;
    mScale = fit < 1.0f && scale >= kMinFitScale ? scale : 1.0f;
    layOutHorizontally();
    layOutVertically();
}

void Board::layOutHorizontally()
{
    const float F = mTileSize;
    const float W = mWinSize.width;
    const float s = mScale;
    mScrollExtentX = mBoardWidth - W - F;
    mCanScrollX = scrollsSideways(W, s);
    setLineRange(mCanScrollX);
    // Centred: tile centres sit on multiples of s · F, so the board spans
    // [-s · F/2, s · (mBoardWidth - F/2)].
    mMaxOffsetX = mCanScrollX ? 0.0f : onWholePixels((s * F + W - s * mBoardWidth) / 2, 0.0f, std::round(s * F));
    mOffsetX = mMaxOffsetX;
}

void Board::layOutVertically()
{
    const float F = mTileSize;
    const float H = mWinSize.height;
    const float T = mTopInset;
    const float s = mScale;
    // The lowest the board goes: its bottom row at the window's bottom edge, as without an inset.
    mMaxOffsetY = mBoardHeight - H - F;
    // What the board may use is the window below the inset; the same half tile of overhang.
    mCanScrollY = s == 1.0f && mBoardHeight - (H - T) - F > F / 2;
    if (mCanScrollY)
        mMinOffsetY = -T; // the top row comes down out from under the inset
    else if (s == 1.0f) // centred in what is left
        mMinOffsetY = onWholePixels((mBoardHeight - H) / 2 - F / 2 - std::ceil(T / 2), H, F);
    else // the rows' middle (H - mBoardHeight / 2 + F / 2 in the layers) in the middle of what is left
        mMinOffsetY = onWholePixels((H - T) / 2 - s * (H - mBoardHeight / 2 + F / 2), s * H, std::round(s * F));
    mOffsetY = mMinOffsetY;
}

void Board::frameOnPlayableTiles()
{
    if (!mCanScrollX && !mCanScrollY)
        return;
    int minX = mWidth, minY = mHeight, count = 0;
    float sumX = 0.0f, sumY = 0.0f;
    for (int x = 0; x < mWidth; ++x)
        for (int y = 0; y < mHeight; ++y)
            if (mTileStates[x][y] != TILE_NONE) {
                minX = std::min(minX, x);
                minY = std::min(minY, y);
                sumX += static_cast<float>(x);
                sumY += static_cast<float>(y);
                ++count;
            }
    if (count == 0)
        return;
    const float F = mTileSize;
    const float W = mWinSize.width;
    const float H = mWinSize.height;
    const float room = H - mTopInset; // the window below the reserved top
    // Tile (x, y)'s centre is at (x · F, H − y · F) in the layers, so at the offset (ox, oy) in
    // the window at (ox + x · F, oy + H − y · F).
    const auto clamped = [&](float ox, float oy) {
        return eng::Point(mCanScrollX ? std::clamp(std::round(ox), -mScrollExtentX, mMaxOffsetX) : mOffsetX,
                          mCanScrollY ? std::clamp(std::round(oy), mMinOffsetY, mMaxOffsetY) : mOffsetY);
    };
    // The tiles, and the places of the grid, whose centres the window shows at an offset.
    const auto inView = [&](const eng::Point& offset, bool tilesOnly) {
        int shown = 0;
        for (int x = 0; x < mWidth; ++x)
            for (int y = 0; y < mHeight; ++y) {
                const float wx = offset.x + x * F, wy = offset.y + H - y * F;
                shown += (!tilesOnly || mTileStates[x][y] != TILE_NONE) && wx >= F / 2 && wx <= W - F / 2 &&
                         wy >= F / 2 && wy <= room - F / 2;
            }
        return shown;
    };
    const auto tilesInView = [&](const eng::Point& offset) { return inView(offset, true); };
    // The map's own top-left corner stays where it is mostly tiles already.
    const eng::Point start(mOffsetX, mOffsetY);
    if (2 * tilesInView(start) >= inView(start, false))
        return;
    // Otherwise the first playable column and row at the top-left, a frame's width in; or the
    // middle of the tiles in the middle of the window: whichever shows more tiles (the first on
    // a tie).
    const eng::Point corner = clamped(F - minX * F, minY * F - mTopInset - F);
    const eng::Point middle = clamped(W / 2 - sumX / count * F, room / 2 - H + sumY / count * F);
    const eng::Point chosen = tilesInView(middle) > tilesInView(corner) ? middle : corner;
    mOffsetX = chosen.x;
    mOffsetY = chosen.y;
}

void Board::clearBoard()
{
    clearGrid();
    showClearedBoard();
}

void Board::showClearedBoard()
{
    if (mBlockBatch)
        mBlockBatch->removeAllChildren(true);
    if (mMarkBatch)
        mMarkBatch->removeAllChildren(true);
    for (std::vector<eng::Sprite*>& column : mBlockSprites)
        std::fill(column.begin(), column.end(), nullptr);
}

std::pair<int, int> Board::converToBoard(float x, float y) const
{
    const float F = mTileSize;
    const float H = mWinSize.height;
    // int() truncates towards zero: a point up to a tile left of column 0 still maps to column 0.
    const int column = static_cast<int>((x + F / 2) / F);
    // The half tile is added because positions name tile centres, and y is flipped because rows
    // grow downwards. With F 32 and H 480, the point (40, 390) gives 56 / 32 and 106 / 32, so
    // column 1, row 3.
    const int row = static_cast<int>((F / 2 + H - y) / F);
    return {column, row};
}

void Board::spriteBlockRemoved(eng::Node* node)
{
    if (mBlockBatch && node)
        mBlockBatch->removeChild(node, true);
}

const PixelOffset Board::sTopLeftCorner[3] = {{-1, 0}, {-1, -1}, {0, -1}};
const PixelOffset Board::sTopRightCorner[3] = {{0, -1}, {1, -1}, {1, 0}};
const PixelOffset Board::sBottomRightCorner[3] = {{1, 0}, {1, 1}, {0, 1}};
const PixelOffset Board::sBottomLeftCorner[3] = {{0, 1}, {-1, 1}, {-1, 0}};

void Board::initialize(eng::SpriteBatch* blockBatch, eng::SpriteBatch* markBatch, Filling* filling)
{
    mBlockBatch = blockBatch;
    mMarkBatch = markBatch;
    mFilling = filling;
    mFillingModel = filling;
    if (!mMarkBatch || !mMarkBatch->texture())
        return;
    const eng::Size& size = mMarkBatch->texture()->contentSize();
    const std::vector<eng::Rect> cells =
        TileCalculator::calculate(static_cast<int>(size.width), static_cast<int>(size.height), kMarkColumns, kMarkRows);
    for (const AtlasPiece& piece : kEdgePieces)
        mEdgeRects[piece.key] = cells[static_cast<std::size_t>(piece.cell)];
    for (const AtlasPiece& piece : kCornerPieces)
        mCornerRects[piece.key] = cells[static_cast<std::size_t>(piece.cell)];
}

bool Board::createBoardAndBackground(eng::Node* backgroundLayer, eng::Node* boardLayer)
{
    const ResourcePath* resources = ResourcePath::get();
    const float F = mTileSize;
    const float W = mWinSize.width;
    const float H = mWinSize.height;

    eng::Sprite* background = eng::Sprite::create(resources->background);
    if (!background)
        return false;
    background->setPosition(W / 2, H / 2);
    // Stretched to cover a larger window, never shrunk.
    const eng::Size& picture = background->contentSize();
    // A window 800 wide over a picture 640 wide gives 1.25, while 480 would give 0.75 and is
    // raised to 1. Each axis is scaled on its own, so proportions can change.
    background->setScaleX(picture.width > 0 ? std::max(W / picture.width, 1.0f) : 1.0f);
    background->setScaleY(picture.height > 0 ? std::max(H / picture.height, 1.0f) : 1.0f);
    if (backgroundLayer)
        backgroundLayer->addChild(background, 0);

    // Room for one tile per cell, and at least 1 when the grid is empty.
    eng::SpriteBatch* emptyTiles =
        eng::SpriteBatch::create(resources->blockEmpty, static_cast<std::size_t>(std::max(mWidth * mHeight, 1)));
    if (!emptyTiles)
        return false;
    eng::SpriteBatch* frame = eng::SpriteBatch::create(resources->boardFrame);
    if (!frame)
        return false;
    // Frame pieces draw over the empty tiles: same z-order, added later.
    if (boardLayer) {
        boardLayer->addChild(emptyTiles, 0);
        boardLayer->addChild(frame, 0);
    }

    // Only the presence of a key counts here; the mapped value is not read.
    const std::map<int, int>& usableCells = BoardTileMapper::singleton()->mCells;
    for (int x = 0; x < mWidth; ++x) {
        for (int y = 0; y < mHeight; ++y) {
            const eng::Point position(x * F, H - y * F);
            // A cell that already holds a block gets no empty tile, and updateBoardScene does not
            // add one later, so this belongs before the first block.
            if (mTileStates[x][y] == TILE_FREE) {
                if (eng::Sprite* tile = eng::Sprite::createWithTexture(emptyTiles->texture())) {
                    tile->setPosition(position);
                    emptyTiles->addChild(tile);
                }
            }
            const int cell = mFrameCells[x][y];
            // The size test also covers a frame picture that failed to load, since mFrameRects is
            // then empty.
            if (cell != -1 && usableCells.count(cell) != 0 && cell < static_cast<int>(mFrameRects.size())) {
                const eng::Rect& rect = mFrameRects[static_cast<std::size_t>(cell)];
                if (eng::Sprite* piece = eng::Sprite::createWithTexture(frame->texture(), rect)) {
                    piece->setPosition(position);
                    frame->addChild(piece);
                }
            }
        }
    }
    return true;
}

void Board::updateBoardScene()
{
    if (mMarkBatch)
        mMarkBatch->removeAllChildren(true);
    mCoveredCount = 0;

    const float F = mTileSize;
    const float H = mWinSize.height;
    for (int x = 0; x < mWidth; ++x) {
        for (int y = 0; y < mHeight; ++y) {
            const eng::Point position(x * F, H - y * F);
            eng::Sprite*& sprite = mBlockSprites[x][y];
            const bool isBlock = mTileStates[x][y] == TILE_BLOCK;
            if (isBlock && !sprite && mBlockBatch) {
                const my_shared_ptr<TileBlock> block = mBlocks[x][y];
                sprite = eng::Sprite::createWithTexture(mBlockBatch->texture());
                if (!sprite)
                    continue;
                mBlockBatch->addChild(sprite);
                sprite->setPosition(position);
                if (block) {
                    sprite->setColor(BlockColors::screenColor(block->mColor));
                    if (block->mAppearing) {
                        ++block->mAppearedTiles;
                        if (block->mAppearedTiles >= block->mInitialBlocks)
                            block->mAppearing = false;
                        sprite->setScale(kPopStartScale);
                        sprite->runAction(
                            eng::EaseBackOut::create(eng::ScaleBy::create(kPopDurationSec, 1.0f / kPopStartScale)));
                    }
                }
            } else if (!isBlock && sprite) {
                if (mBlockBatch)
                    mBlockBatch->removeChild(sprite, true);
                sprite = nullptr;
            }

            if (!mCovered[x][y])
                continue;
            ++mCoveredCount;
            if (!mMarkBatch)
                continue;
            const int cross = getCrossCheckValueAt(x, y);
            auto edge = mEdgeRects.find(cross);
            if (cross != 0 && edge != mEdgeRects.end())
                addMarkPiece(edge->second, position);
            // An inner corner lies over the edge piece.
            auto corner = mCornerRects.find(getCornerCheckValueAt(x, y));
            if (corner != mCornerRects.end())
                addMarkPiece(corner->second, position);
        }
    }
}

void Board::addMarkPiece(const eng::Rect& rect, const eng::Point& position)
{
    // Reads the batch without a null check; the caller has already skipped the cell when there is
    // none.
    eng::Sprite* piece = eng::Sprite::createWithTexture(mMarkBatch->texture(), rect);
    if (!piece)
        return;
    piece->setPosition(position);
    mMarkBatch->addChild(piece);
}

bool Board::isCoveredAt(int x, int y) const
{
    // The range tests come first because neighbour lookups at the rim pass -1 or mWidth, which
    // must not reach the grid.
    return x >= 0 && y >= 0 && x < mWidth && y < mHeight && mCovered[x][y];
}

int Board::getCrossCheckValueAt(int x, int y) const
{
    return (isCoveredAt(x, y - 1) ? 8 : 0) | (isCoveredAt(x - 1, y) ? 4 : 0) | (isCoveredAt(x + 1, y) ? 2 : 0) |
           (isCoveredAt(x, y + 1) ? 1 : 0);
}

bool Board::getSingleCornerCheckValueAt(int x, int y, PixelOffset const* offsets) const
{
    if (x == 0 || y == 0 || x == mWidth - 1 || y == mHeight - 1)
        return false;
    return isCoveredAt(x + offsets[0].x, y + offsets[0].y) && !isCoveredAt(x + offsets[1].x, y + offsets[1].y) &&
           isCoveredAt(x + offsets[2].x, y + offsets[2].y);
}

int Board::getCornerCheckValueAt(int x, int y) const
{
    const bool a = getSingleCornerCheckValueAt(x, y, sTopLeftCorner);
    const bool b = getSingleCornerCheckValueAt(x, y, sTopRightCorner);
    const bool d = getSingleCornerCheckValueAt(x, y, sBottomLeftCorner);
    const bool c = getSingleCornerCheckValueAt(x, y, sBottomRightCorner);
    // The value is the mask of corners that stay closed (8 top-left, 4 top-right, 2 bottom-left,
    // 1 bottom-right); the atlas has pieces for one open corner and for two opposite ones.
    if (a && c)
        return 6;
    if (b && d)
        return 9;
    // Single corners come after the opposite pairs, or a with c would end here as 7 instead of 6.
    // Two open corners on one side, such as a and b, get the first match alone, here 7.
    if (a)
        return 7;
    if (b)
        return 11;
    if (d)
        return 13;
    if (c)
        return 14;
    return 0;
}

bool Board::moveBoardBy(eng::Point& delta)
{
    if (mCanScrollX) {
        // With an extent of 32 and offset 0, a delta of 50 gives -50, clamped to -32. The clamp
        // must assign the limit itself, because ScreenPanDirs compares offsets with the limits for
        // exact equality.
        mOffsetX -= delta.x;
        if (mOffsetX > mMaxOffsetX)
            mOffsetX = mMaxOffsetX;
        else if (mOffsetX < -mScrollExtentX)
            mOffsetX = -mScrollExtentX;
    } else {
        mOffsetX = mMaxOffsetX;
    }
    if (mCanScrollY) {
        mOffsetY -= delta.y;
        if (mOffsetY < mMinOffsetY)
            mOffsetY = mMinOffsetY;
        else if (mOffsetY > mMaxOffsetY)
            mOffsetY = mMaxOffsetY;
    } else {
        mOffsetY = mMinOffsetY;
    }
    return mCanScrollX || mCanScrollY;
}

void Board::removeBlocksAfterFilling(FillBlockBox const& fill)
{
    coverFilling(fill);
}

void Board::removeAllFragments()
{
    std::vector<RemovedTile> removed;
    removeFragmentsOutside(mFilling, removed);
    vanishTiles(removed);
}

void Board::showRestoredBlocks()
{
    // The blocks that were still popping up go on counting their tiles, but no sprite pops now.
    std::vector<std::pair<TileBlock*, bool>> appearing;
    for (int x = 0; x < mWidth; ++x)
        for (int y = 0; y < mHeight; ++y)
            if (TileBlock* block = mBlocks[x][y].get()) {
                appearing.emplace_back(block, block->mAppearing);
                block->mAppearing = false;
            }
    updateBoardScene();
    for (const auto& entry : appearing)
        entry.first->mAppearing = entry.second;
    for (int x = 0; x < mWidth; ++x)
        for (int y = 0; y < mHeight; ++y) {
            const TileBlock* block = mBlocks[x][y].get();
            if (mBlockSprites[x][y] && block && block->mAge >= FillingModel::kFragmentBlinkAge)
                FragmentBlink::start(*mBlockSprites[x][y], block->mBaseColor);
        }
}

void Board::vanishTiles(const std::vector<RemovedTile>& tiles)
{
    for (const RemovedTile& tile : tiles) {
        eng::Sprite*& sprite = mBlockSprites[tile.x][tile.y];
        if (sprite)
            vanish(sprite, tile.color);
        sprite = nullptr;
    }
}

void Board::vanish(eng::Sprite* sprite, const eng::RgbColor& color)
{
    sprite->setColor(BlockColors::screenColor(color));
    sprite->stopAllActions();
    sprite->runAction(eng::Sequence::create(
        {eng::Spawn::create({eng::EaseElasticOut::create(eng::ScaleBy::create(kVanishDurationSec, 0.0f)),
                             eng::FadeOut::create(kVanishDurationSec)}),
         eng::CallFuncN::create([this](eng::Node* node) { spriteBlockRemoved(node); })}));
}
