#pragma once

#include <vector>

#include "engine/base/Color.h"
#include "model/TILE_STATE.h"
#include "model/TileBlock.h"
#include "model/my_shared_ptr.h"

struct BoundingBox;
class FillingModel;

// The play field as the rules see it: a grid of mWidth columns by mHeight rows, indexed
// [column][row] with row 0 at the top, with its tile states, covered tiles, frame cells and
// blocks, the counts the coverage is computed from, and the walking line's range. The board
// node (Board) is its view: it derives from it and adds the sprites, the frame and scrolling.
// Cell indices are not checked: callers stay inside the grid.
class BoardGrid {
public:
    // A tile whose block went when fragments were swept away, with the colour it had.
    struct RemovedTile {
        int x;
        int y;
        eng::RgbColor color;
    };

    // Every grid width × height with its defaults.
    void resizeGrids(int width, int height);
    // Blocks gone, nothing covered; free tiles and frame cells stay.
    void clearGrid();
    // The cells of a removed filling become covered free tiles; their blocks lose those tiles
    // (a block's colour lightens once, the first time). Recounts mCoveredCount.
    void coverFilling(const BoundingBox& fill);
    // Every fragment outside `fillings` goes; fragments inside one start ageing anew. Appends
    // the tiles that went to `removed`.
    void removeFragmentsOutside(const FillingModel* fillings, std::vector<RemovedTile>& removed);
    // Counts the covered tiles into mCoveredCount.
    void recountCovered();
    // Whether the board, drawn at `scale` in a window `windowWidth` pixels wide, scrolls sideways:
    // only at full size, and only when it overhangs the window by more than a tile and a half (the
    // frame's half tile each side and half a tile more).
    bool scrollsSideways(float windowWidth, float scale) const;
    // The walking line's range: over every column of a board that scrolls sideways, and a tile
    // short of the last column on a board centred in the window.
    void setLineRange(bool scrollsSideways);
    // Every playable tile is covered.
    bool allCovered() const { return mPlayableCount > 0 && mCoveredCount >= mPlayableCount; }

    // A channel of a block's colour when the block first loses tiles: 51 + 0.8 · c.
    static std::uint8_t lightened(std::uint8_t channel);

    int mWidth = 0;
    int mHeight = 0;
    float mTileSize = 0.0f;
    std::vector<std::vector<TILE_STATE>> mTileStates;
    std::vector<std::vector<bool>> mCovered;
    std::vector<std::vector<int>> mFrameCells;
    std::vector<std::vector<my_shared_ptr<TileBlock>>> mBlocks;
    int mPlayableCount = 0;
    int mCoveredCount = 0;
    float mLineStartX = 0.0f;
    float mLineEndX = 0.0f;
    // Of the resource set: a filling's inside stops this far short of its frame (three times),
    // and the line ages a column this far (five times) before it reaches the column's middle.
    float mBorderWidth = 0.0f;
    float mLineWidth = 0.0f;
    // The fillings on this grid, whose pace new fillings take; not owned, may be null.
    const FillingModel* mFillingModel = nullptr;
};
