#pragma once

#include <vector>

namespace bot {

// One board tile, (column, row).
struct Cell {
    int x = 0;
    int y = 0;
    bool operator==(const Cell& other) const { return x == other.x && y == other.y; }
};

// Where the autoplayer puts the required figure, and how a finger traces it: one stroke, or two
// for the figures no single finger path can draw (a cross, a T).
struct Placement {
    std::vector<Cell> cells;
    std::vector<std::vector<Cell>> strokes;
    long score = 0;
    // The area of the largest rectangle of at least 3 x 3 blocks this placement closes; 0 if none.
    int closedArea = 0;
};

} // namespace bot
