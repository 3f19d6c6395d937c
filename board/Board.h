#pragma once

#include <map>
#include <utility>
#include <vector>

#include "board/TILE_STATE.h"
#include "board/TileBlock.h"
#include "board/my_shared_ptr.h"
#include "engine/base/Geometry.h"
#include "engine/nodes/Node.h"

namespace eng {
class Sprite;
class SpriteBatch;
}
class Filling;

// The model of one play field: a grid of mWidth columns by mHeight rows, indexed [column][row]
// with row 0 at the top, plus the geometry the rest of the game needs (tile size, window size,
// scroll limits, the walking line's range). The centre of tile (x, y) lies at
// (x · mTileSize, mWinSize.height − y · mTileSize) in the board layers' space.
// The board draws nothing itself; the game scene adds it as a child so call-back actions can
// target it. Cell indices are not checked: callers stay inside the grid.
class Board : public eng::Node {
public:
    // A new, autoreleased board with empty grids, the window size and the tile size of the
    // current resource set.
    static Board* boardNode();

    bool init() override;

    // Sizes every grid to width × height with its defaults and works out the scroll limits,
    // the centring offsets and the walking line's range. Called once by the level loader.
    void setBoardDimensions(int width, int height);

    // Back to the state right after loading: blocks gone, nothing covered.
    void clearBoard();

    // (column, row) of a point in board-layer space; truncates towards zero, no bounds check.
    std::pair<int, int> converToBoard(float x, float y) const;

    // Call-back target at the end of a removed fragment tile's vanish animation.
    void spriteBlockRemoved(eng::Node* node);

    int mWidth = 0;
    int mHeight = 0;
    float mTileSize = 0.0f;
    std::vector<std::vector<TILE_STATE>> mTileStates;
    std::vector<std::vector<bool>> mCovered;
    std::vector<std::vector<int>> mFrameCells;
    std::vector<std::vector<my_shared_ptr<TileBlock>>> mBlocks;
    std::vector<std::vector<eng::Sprite*>> mBlockSprites; // owned by mBlockBatch
    Filling* mFilling = nullptr;
    std::vector<eng::Rect> mFrameRects;
    std::map<int, eng::Rect> mEdgeRects;
    std::map<int, eng::Rect> mCornerRects;
    int mPlayableCount = 0;
    int mCoveredCount = 0;
    eng::SpriteBatch* mBlockBatch = nullptr; // owned by the game scene's board layer
    eng::SpriteBatch* mMarkBatch = nullptr;  // owned by the game scene's board layer
    eng::Size mWinSize;
    float mBoardWidth = 0.0f;
    float mBoardHeight = 0.0f;
    bool mCanScrollX = false;
    bool mCanScrollY = false;
    float mMaxOffsetX = 0.0f;
    float mMinOffsetY = 0.0f;
    float mOffsetX = 0.0f;
    float mOffsetY = 0.0f;
    float mScrollExtentX = 0.0f;
    float mMaxOffsetY = 0.0f;
    float mLineStartX = 0.0f;
    float mLineEndX = 0.0f;
};
