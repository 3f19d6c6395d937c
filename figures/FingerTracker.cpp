/*
 * Collects the tiles a finger passes over into a trace, keeps the trace's bounding box, and turns
 * it into a mask or a board block. After initialize, draw adds tiles one at a time and hands each
 * new one to the callback with the mask from calculateFigure. The trace is indexed column first
 * and the mask row first, so calculateFigure swaps the indices. Copying to the board keeps the
 * trace; clear is what makes room for the next one.
 */
#include "figures/FingerTracker.h"

#include "figures/IOnFingerTrackerCallback.h"
#include "model/BoardGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Weights 0.1 and 0.9 on channels 100 and 255 give about 239.5, stored as 239. A result outside 0
// to 255 wraps instead of being clamped: 300 becomes 44.
std::uint8_t mixChannel(std::uint8_t a, float weightA, std::uint8_t b, float weightB)
{
    const float value = weightA * static_cast<float>(a) + weightB * static_cast<float>(b);
    // From 2^31 on a float is a whole multiple of 256, so its low 8 bits are 0; stopping there
    // also keeps the conversion below defined.
    if (!std::isfinite(value) || std::fabs(value) >= 2147483648.0f)
        return 0;
    // Truncate towards zero, then keep the low 8 bits as an unsigned conversion would.
    return static_cast<std::uint8_t>(static_cast<std::int64_t>(value) & 0xFF);
}

} // namespace

FingerTracker::FingerTracker()
    : mBoard(nullptr), mCallback(nullptr), mMinX(0), mMaxX(0), mMinY(0), mMaxY(0), mStrokes(0), mFingerDown(false)
{}

void FingerTracker::initialize(BoardGrid* board, IOnFingerTrackerCallback* callback)
{
    mBoard = board;
    mCallback = callback;
    const int width = board ? std::max(board->mWidth, 0) : 0;
    const int height = board ? std::max(board->mHeight, 0) : 0;
    mTraced.assign(static_cast<size_t>(width), std::vector<bool>(static_cast<size_t>(height), false));
    clear();
}

void FingerTracker::clear()
{
    for (std::vector<bool>& column : mTraced)
        std::fill(column.begin(), column.end(), false);
    // An inverted box, so the first traced tile sets all four bounds.
    mMinX = mBoard ? mBoard->mWidth : 0;
    mMaxX = 0;
    mMinY = mBoard ? mBoard->mHeight : 0;
    mMaxY = 0;
    mStrokes = 0;
    mFingerDown = false;
}

void FingerTracker::draw(int x, int y)
{
    if (!mBoard)
        return;
    // The trace grid is checked too: it was sized when the board was handed over.
    const bool onBoard = x >= 0 && y >= 0 && x < mBoard->mWidth && y < mBoard->mHeight &&
                         static_cast<size_t>(x) < mTraced.size() &&
                         static_cast<size_t>(y) < mTraced[static_cast<size_t>(x)].size();
    // The bounds test comes first, so the tile states are never indexed with a position off the
    // board.
    if (!onBoard || mBoard->mTileStates[x][y] != TILE_FREE) {
        if (mCallback)
            mCallback->onInvalidTile();
        return;
    }
    if (mTraced[x][y])
        return;

    // The cell and the bounds are updated before the callback runs, so the reported mask already
    // contains this tile.
    mTraced[x][y] = true;
    mMinX = std::min(mMinX, x);
    mMaxX = std::max(mMaxX, x);
    mMinY = std::min(mMinY, y);
    mMaxY = std::max(mMaxY, y);
    if (mCallback)
        mCallback->onNewTileDrawn(x, y, calculateFigure());
}

FigureMask FingerTracker::calculateFigure() const
{
    // After clear on a board 6 wide, mMinX is 6 and mMaxX is 0, which marks the trace as empty.
    if (mMaxX < mMinX || mMaxY < mMinY)
        return FigureMask();
    // Both bounds are inclusive, hence the + 1. Columns 2 to 4 and rows 1 to 2 give a 2 x 3 mask,
    // and tile (4, 1) lands in [0][2].
    FigureMask mask(mMaxY - mMinY + 1, mMaxX - mMinX + 1);
    for (int x = mMinX; x <= mMaxX; ++x)
        for (int y = mMinY; y <= mMaxY; ++y)
            if (mTraced[x][y])
                mask.mGrid[y - mMinY][x - mMinX] = true;
    mask.calculateBitMask();
    return mask;
}

void FingerTracker::copyNewFigureToBoard(const eng::RgbColor& color)
{
    if (!mBoard || mMaxX < mMinX || mMaxY < mMinY)
        return;
    // One block is shared by all the traced tiles, so they act as a single piece.
    my_shared_ptr<TileBlock> block(TileBlock::tile());
    block->mBaseColor = color;
    block->mColor = color;
    block->mPaleColor = colorMix(color, 0.1f, eng::RgbColor(255, 255, 255), 0.9f);

    int count = 0;
    for (int x = mMinX; x <= mMaxX; ++x) {
        for (int y = mMinY; y <= mMaxY; ++y) {
            if (!mTraced[x][y])
                continue;
            mBoard->mBlocks[x][y] = block;
            mBoard->mTileStates[x][y] = TILE_BLOCK;
            ++count;
        }
    }
    // The number is known only after the loop, since untraced tiles inside the box are skipped.
    block->setInitialBlockNumberx(count);
}

eng::RgbColor colorMix(const eng::RgbColor& a, float weightA, const eng::RgbColor& b, float weightB)
{
    return eng::RgbColor(mixChannel(a.r, weightA, b.r, weightB), mixChannel(a.g, weightA, b.g, weightB),
                         mixChannel(a.b, weightA, b.b, weightB));
}
