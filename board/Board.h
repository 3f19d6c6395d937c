#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "board/PixelOffset.h"
#include "engine/base/Geometry.h"
#include "engine/nodes/Node.h"
#include "model/BoardGrid.h"

namespace eng {
class Node;
class Sprite;
class SpriteBatch;
} // namespace eng
class Filling;
struct FillBlockBox;

// One play field on screen: the grid of the model (BoardGrid: tile states, covered tiles, blocks,
// the counts and the walking line's range) with the sprites that show it, the window's geometry
// and the scroll limits. The centre of tile (x, y) lies at
// (x · mTileSize, mWinSize.height − y · mTileSize) in the board layers' space.
// The board draws nothing itself; the game scene adds it as a child so call-back actions can
// target it. Cell indices are not checked: callers stay inside the grid.
class Board : public eng::Node, public BoardGrid {
public:
    // A new, autoreleased board with empty grids, the window size and the tile size of the
    // current resource set.
    static Board* boardNode();

    // The resource set's border and line widths; the grids are empty.
    Board();
    bool init() override;

    // Sizes every grid to width × height with its defaults and works out the scroll limits,
    // the centring offsets and the walking line's range. Called once by the level loader.
    void setBoardDimensions(int width, int height);
    // Keeps the top `pixels` of the window clear of the board (the score board lives there): a
    // board that fits what is left is centred in it, one that does not scrolls far enough to
    // bring its top row out below. Recomputes the limits and starts at the top.
    void reserveTopOfWindow(float pixels);

    // A board larger than the window whose top-left corner is mostly empty starts on its
    // playable part instead: its first playable column and row at the top-left (a frame's width
    // in), or the middle of its tiles in the middle of the window, whichever shows more tiles.
    // Call once the tiles are loaded; the offsets stay whole and within the scroll limits.
    void frameOnPlayableTiles();

    // The smallest scale a board is drawn at to fit whole rather than scroll.
    static constexpr float kMinFitScale = 0.8f;
    // The window x of a point of the board layers' space at the scroll offset now.
    float windowX(float boardX) const { return mOffsetX + mScale * boardX; }

    // Back to the state right after loading: blocks gone, nothing covered.
    void clearBoard();
    // The sprites of a grid the model has just cleared go at once.
    void showClearedBoard();

    // (column, row) of a point in board-layer space; truncates towards zero, no bounds check.
    std::pair<int, int> converToBoard(float x, float y) const;

    // Call-back target at the end of a removed fragment tile's vanish animation.
    void spriteBlockRemoved(eng::Node* node);

    // --- drawing ---
    // Keeps the batches of the block tiles and of the covered-area border and the filling, and
    // cuts the border texture into the pieces of mEdgeRects and mCornerRects. Comes before
    // createBoardAndBackground and updateBoardScene.
    void initialize(eng::SpriteBatch* blockBatch, eng::SpriteBatch* markBatch, Filling* filling);
    // The background picture, the empty tiles and the board frame, built once. False when the
    // engine cannot create the background sprite or either batch.
    bool createBoardAndBackground(eng::Node* backgroundLayer, eng::Node* boardLayer);
    // Brings the block sprites in line with the grid (new ones pop up, vanished ones go),
    // recounts mCoveredCount and rebuilds the covered-area border. Runs after grid changes only.
    void updateBoardScene();

    // Covered orthogonal neighbours of a cell as a mask: 8 above, 4 left, 2 right, 1 below.
    // Outside the grid counts as not covered.
    int getCrossCheckValueAt(int x, int y) const;
    // The cell at offsets[0] is covered, the diagonal one at offsets[1] is not and the one at
    // offsets[2] is: an inner corner. Never on the grid's outer ring.
    bool getSingleCornerCheckValueAt(int x, int y, PixelOffset const* offsets) const;
    // Which inner corner piece the cell gets (a key of mCornerRects), 0 for none.
    int getCornerCheckValueAt(int x, int y) const;

    // The corner tests, each {first covered, diagonal not covered, third covered}, named by
    // the corner they find open.
    static const PixelOffset sTopLeftCorner[3];
    static const PixelOffset sTopRightCorner[3];
    static const PixelOffset sBottomRightCorner[3];
    static const PixelOffset sBottomLeftCorner[3];

    // --- scrolling ---
    // Moves the board against the displacement on every axis that can scroll, clamped to the
    // scroll limits; a pinned axis goes back to its fixed offset. True when either axis scrolls.
    bool moveBoardBy(eng::Point& delta);

    // --- removal ---
    // The cells of a removed filling become covered free tiles; their blocks lose those tiles
    // (a block's colour lightens once, the first time). Sprites go at the next updateBoardScene.
    void removeBlocksAfterFilling(FillBlockBox const& fill);
    // Every fragment outside the fillings vanishes; fragments inside one start ageing anew.
    void removeAllFragments();
    // The sprites of a grid put back from a saved game, without the pop of a new figure, in the
    // colours of their blocks; old fragments blink.
    void showRestoredBlocks();
    // The sprites of tiles whose blocks were swept away shrink and fade out.
    void vanishTiles(const std::vector<RemovedTile>& tiles);

    std::vector<std::vector<eng::Sprite*>> mBlockSprites; // owned by mBlockBatch
    Filling* mFilling = nullptr;
    std::vector<eng::Rect> mFrameRects;
    std::map<int, eng::Rect> mEdgeRects;
    std::map<int, eng::Rect> mCornerRects;
    eng::SpriteBatch* mBlockBatch = nullptr; // owned by the game scene's board layer
    eng::SpriteBatch* mMarkBatch = nullptr; // owned by the game scene's board layer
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
    // Window pixels at the top that the board must not stay under (0: the whole window).
    float mTopInset = 0.0f;
    // The scale the board layers are drawn at: 1, or less (down to kMinFitScale, tiles on whole
    // pixels) for a board that overflows the window below the inset by a little and so fits
    // whole instead of scrolling. Offsets and limits are window pixels, tile positions in the
    // layers' space stay unscaled.
    float mScale = 1.0f;

private:
    // The scale, then the limits and start offsets on both axes, from the board's size, the
    // window and mTopInset.
    void layOut();
    void layOutHorizontally();
    void layOutVertically();
    bool isCoveredAt(int x, int y) const;
    void addMarkPiece(const eng::Rect& rect, const eng::Point& position);
    // Shrinks and fades a removed fragment tile, then takes it out of the block batch.
    void vanish(eng::Sprite* sprite, const eng::RgbColor& color);
};
