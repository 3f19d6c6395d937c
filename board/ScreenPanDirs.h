#pragma once

#include "engine/base/Geometry.h"
#include "engine/nodes/Node.h"

class Board;
namespace eng {
class Sprite;
}

// An arrow at each window edge behind which part of the board is hidden, shown while the board
// is panned. The game scene adds it above the board, outside the scrolled layers. A newly shown
// arrow pops up and settles at full size and half opacity.
class ScreenPanDirs : public eng::Node {
public:
    // A new, autoreleased overlay with all four arrows hidden; null when the arrow picture is
    // missing.
    static ScreenPanDirs* screenPanNode();

    bool init() override;

    // Shows the arrow of each side the board can still be scrolled towards, hides the others.
    void updateDirsFromBoard(Board const* board);
    // Hides all four arrows (a pan has ended).
    void hideDirs();

    eng::Size mWinSize;
    eng::Sprite* mUpArrow = nullptr; // children of this node
    eng::Sprite* mDownArrow = nullptr;
    eng::Sprite* mLeftArrow = nullptr;
    eng::Sprite* mRightArrow = nullptr;

private:
    // Pops a hidden arrow up when `shown`; an arrow already on show is left to settle.
    static void showOrHide(eng::Sprite* arrow, bool shown);
};
