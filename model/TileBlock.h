#pragma once

#include "engine/base/Color.h"

// One accepted figure on the board. Every cell of the figure shares this object through a
// my_shared_ptr; once the block loses tiles to a removed filling it is a fragment that ages with
// each pass of the walking line.
class TileBlock {
public:
    // A new block with the next id; the caller wraps it in a my_shared_ptr.
    static TileBlock* tile();

    TileBlock();

    // Called by the creator once every traced cell holds the block.
    void setInitialBlockNumberx(int n);
    void decBlocksCount();
    bool fragment() const;
    // Ages a fragment once per walking-line pass, however many of its tiles the line crosses.
    void walkingLinePasses(int pass);
    void resetAge();

    int mId;
    int mInitialBlocks = -1;
    int mBlocksCount = -1;
    int mLastLinePass = -1;
    int mAge = 0;
    bool mAppearing = true;
    int mAppearedTiles = 0;
    eng::RgbColor mBaseColor{0, 0, 0};
    eng::RgbColor mColor{0, 0, 0};
    eng::RgbColor mPaleColor{0, 0, 0};

    // Ids handed out so far; the first block gets 0.
    static int sTileBlockIdCounter;
};
