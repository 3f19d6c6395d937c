/*
 * Keeps parallel grids of one size in step: a cell's state, its covered flag and its block are
 * changed together. resizeGrids() has to run first, since the loops index by the width and height
 * it sets. Removing a filling turns its cells into covered free tiles and can leave blocks as
 * fragments, and removeFragmentsOutside() clears those that no given filling holds.
 */
#include "model/BoardGrid.h"

#include "model/BoundingBox.h"
#include "model/FillingModel.h"

namespace {

template <class T>
void resizeGrid(std::vector<std::vector<T>>& grid, int width, int height, const T& value)
{
    grid.assign(static_cast<std::size_t>(width), std::vector<T>(static_cast<std::size_t>(height), value));
}

} // namespace

void BoardGrid::resizeGrids(int width, int height)
{
    mWidth = width;
    mHeight = height;
    resizeGrid(mTileStates, width, height, TILE_NONE);
    resizeGrid(mCovered, width, height, false);
    resizeGrid(mFrameCells, width, height, -1);
    resizeGrid(mBlocks, width, height, my_shared_ptr<TileBlock>());
}

bool BoardGrid::scrollsSideways(float windowWidth, float scale) const
{
    const float boardWidth = static_cast<float>(mWidth) * mTileSize;
    // With tiles of 40 in a window of 480, 13 columns (520) leave 0 and stay put, while 14 columns
    // (560) leave 40, more than 20, and scroll.
    return scale == 1.0f && boardWidth - windowWidth - mTileSize > mTileSize / 2;
}

void BoardGrid::setLineRange(bool scrollsSideways)
{
    const float boardWidth = static_cast<float>(mWidth) * mTileSize;
    mLineStartX = 0.0f;
    // Twelve columns of 40 end at 480 when scrolling and at 440 when centred.
    mLineEndX = scrollsSideways ? boardWidth : boardWidth - mTileSize;
}

void BoardGrid::clearGrid()
{
    for (int x = 0; x < mWidth; ++x) {
        for (int y = 0; y < mHeight; ++y) {
            if (mTileStates[x][y] == TILE_BLOCK)
                mTileStates[x][y] = TILE_FREE;
            mCovered[x][y] = false;
            mBlocks[x][y].reset();
        }
    }
    mCoveredCount = 0;
}

void BoardGrid::coverFilling(const BoundingBox& fill)
{
    for (int x = fill.left; x <= fill.right; ++x) {
        for (int y = fill.top; y <= fill.bottom; ++y) {
            // A local copy keeps the block alive while its last cell lets go of it.
            const my_shared_ptr<TileBlock> block = mBlocks[x][y];
            if (block) {
                if (!block->fragment()) {
                    eng::RgbColor& base = block->mBaseColor;
                    base = eng::RgbColor(lightened(base.r), lightened(base.g), lightened(base.b));
                    block->mColor = base;
                }
                // Called once for each cell, so a block with three cells in the filling is counted
                // down three times.
                block->decBlocksCount();
            }
            mBlocks[x][y].reset();
            mCovered[x][y] = true;
            mTileStates[x][y] = TILE_FREE;
        }
    }
    // Counted afresh rather than added up, because a cell of this filling may have been covered
    // already.
    recountCovered();
}

std::uint8_t BoardGrid::lightened(std::uint8_t channel)
{
    // The result stays within a byte: 0 gives 51, 189 gives 202 (the fraction is dropped) and 255
    // stays 255.
    return static_cast<std::uint8_t>(51.0f + 0.8f * static_cast<float>(channel));
}

void BoardGrid::removeFragmentsOutside(const FillingModel* fillings, std::vector<RemovedTile>& removed)
{
    for (int x = 0; x < mWidth; ++x) {
        for (int y = 0; y < mHeight; ++y) {
            if (mTileStates[x][y] != TILE_BLOCK)
                continue;
            const my_shared_ptr<TileBlock> block = mBlocks[x][y];
            if (!block || !block->fragment())
                continue;
            // With null fillings nothing shelters a fragment, so all of them go.
            if (fillings && fillings->pointInsideFilling(x, y)) {
                block->resetAge();
                continue;
            }
            block->decBlocksCount();
            mTileStates[x][y] = TILE_FREE;
            mBlocks[x][y].reset();
            // The local copy still holds the block here, after its cell was reset.
            removed.push_back(RemovedTile{x, y, block->mBaseColor});
        }
    }
}

void BoardGrid::recountCovered()
{
    int covered = 0;
    for (int x = 0; x < mWidth; ++x)
        for (int y = 0; y < mHeight; ++y)
            if (mCovered[x][y])
                ++covered;
    mCoveredCount = covered;
}
