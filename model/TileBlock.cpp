/*
 * Counts a block's remaining tiles against its initial number to tell fragments, and ages those.
 */
#include "model/TileBlock.h"

int TileBlock::sTileBlockIdCounter = 0;

TileBlock* TileBlock::tile()
{
    return new TileBlock();
}

TileBlock::TileBlock() : mId(sTileBlockIdCounter++) {}

void TileBlock::setInitialBlockNumberx(int n)
{
    mInitialBlocks = n;
    mBlocksCount = n;
}

void TileBlock::decBlocksCount()
{
    --mBlocksCount;
}

bool TileBlock::fragment() const
{
    // Both counts start at -1, so a block not yet counted is no fragment.
    return mInitialBlocks != mBlocksCount;
}

void TileBlock::walkingLinePasses(int pass)
{
    if (fragment() && pass != mLastLinePass) {
        mLastLinePass = pass;
        ++mAge;
    }
}

void TileBlock::resetAge()
{
    // mLastLinePass stays, so the pass that last aged the block cannot age it again.
    mAge = 0;
}
