#pragma once

#include "engine/base/Color.h"
#include "figures/FigureMask.h"
#include "figures/IOnFingerTrackerCallback.h"

#include <vector>

class BoardGrid;

// Turns the tiles under the finger into a traced shape, and an accepted shape into one block on
// the board. It draws nothing; the traced-tile sprites belong to the game scene.
class FingerTracker {
public:
    FingerTracker();

    // Keeps both pointers (not owned), sizes the trace to the board and clears it. Call once the
    // board is loaded.
    void initialize(BoardGrid* board, IOnFingerTrackerCallback* callback);

    // Forgets the trace: no traced cell, an empty box, no strokes, finger up.
    void clear();

    // Offers tile (x, y): a free, untraced tile joins the trace and is reported with the whole
    // trace; a position off the board or without a free tile is reported as invalid; a tile
    // already traced is ignored. Tiles need not touch the earlier ones.
    void draw(int x, int y);

    // The trace cut to its bounding box; row 0 is the topmost traced row. Empty when nothing is
    // traced.
    FigureMask calculateFigure() const;

    // Makes the traced tiles one new block of `color` on the board. The trace stays as it is.
    void copyNewFigureToBoard(const eng::RgbColor& color);

    BoardGrid* mBoard;
    IOnFingerTrackerCallback* mCallback;
    // Traced tiles, indexed [column][row] like the board's grids.
    std::vector<std::vector<bool>> mTraced;
    int mMinX;
    int mMaxX;
    int mMinY;
    int mMaxY;
    // Finger lifts since the last clear; the game scene counts them.
    int mStrokes;
    // A one-finger trace is active; the game scene sets it when a one-finger touch begins.
    bool mFingerDown;
};

// Per-channel weightA * a + weightB * b in single precision, truncated towards zero; each
// channel keeps the low 8 bits.
eng::RgbColor colorMix(const eng::RgbColor& a, float weightA, const eng::RgbColor& b, float weightB);
