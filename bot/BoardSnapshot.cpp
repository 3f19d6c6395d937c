/*
 * Copies a live board into flat vectors the planner can read: filled sizes them, of overwrites
 * every tile, then adds the fillings' rectangles.
 */
#include "bot/BoardSnapshot.h"

#include "model/BoardGrid.h"
#include "model/FillingModel.h"

namespace bot {

BoardSnapshot BoardSnapshot::filled(int width, int height, TILE_STATE state)
{
    BoardSnapshot snapshot;
    snapshot.width = width;
    snapshot.height = height;
    snapshot.states.assign(static_cast<size_t>(width) * height, state);
    snapshot.covered.assign(static_cast<size_t>(width) * height, false);
    return snapshot;
}

BoardSnapshot BoardSnapshot::of(const BoardGrid& board, const FillingModel* filling)
{
    // Both vectors get their size here, since set and the covered write below index without a
    // bounds check; on a board 10 high, tile (2, 3) lands at 23.
    BoardSnapshot snapshot = filled(board.mWidth, board.mHeight, TILE_NONE);
    for (int x = 0; x < board.mWidth; ++x) {
        for (int y = 0; y < board.mHeight; ++y) {
            snapshot.set(x, y, board.mTileStates[x][y]);
            snapshot.covered[x * board.mHeight + y] = board.mCovered[x][y];
        }
    }
    if (filling) {
        for (const FillBlockBox& box : filling->mFillings)
            snapshot.fillings.push_back(box);
    }
    return snapshot;
}

} // namespace bot
