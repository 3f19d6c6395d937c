#pragma once

#include "figures/FigureMask.h"

// What the finger tracker reports while the player traces; the game scene implements it.
// Slot order is fixed: onNewTileDrawn, then onInvalidTile.
class IOnFingerTrackerCallback {
public:
    // Tile (x, y) has just been added; `mask` is the whole trace cut to its bounding box.
    virtual void onNewTileDrawn(int x, int y, const FigureMask& mask) = 0;
    // The finger is on a position that cannot be traced (off the board, no tile, or a block).
    virtual void onInvalidTile() = 0;
};
