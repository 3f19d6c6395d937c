#pragma once

#include "model/BoundingBox.h"
#include "model/TILE_STATE.h"

#include <vector>

class BoardGrid;
class FillingModel;

namespace bot {

// What the autoplayer sees of a board when it chooses its next figure: tile states, covered
// tiles and the rectangles of the fillings. A copy, so planning never touches the live game.
struct BoardSnapshot {
    int width = 0;
    int height = 0;
    std::vector<TILE_STATE> states; // [x * height + y], like the board's [column][row]
    std::vector<bool> covered;
    std::vector<BoundingBox> fillings;

    // A board of the given size with every tile in `state`.
    static BoardSnapshot filled(int width, int height, TILE_STATE state);
    // The live grid and, when given, its fillings: the model's, so the scene's board node and a
    // game without a scene are seen alike.
    static BoardSnapshot of(const BoardGrid& board, const FillingModel* filling);

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // Off the board counts as no tile.
    TILE_STATE at(int x, int y) const { return inside(x, y) ? states[x * height + y] : TILE_NONE; }
    void set(int x, int y, TILE_STATE state) { states[x * height + y] = state; }
    bool isCovered(int x, int y) const { return inside(x, y) && covered[x * height + y]; }
};

} // namespace bot
