#pragma once

#include "tools/assetgen/Image.h"

#include <cstdint>

namespace assetgen {

// The board-frame atlas: 9 × 9 cells of one tile each. A frame cell sits beside free tiles, and
// what it shows depends only on which of its eight neighbours are tiles: a bright rim hugging
// every tile edge, rounded around outer corners, on a dark plate that reaches a little past half
// a tile. Since every cell is cut from that one rule, neighbouring cells meet without seams and
// walls join the outline wherever the maps put them. Holes are framed the same way, with the
// background showing through their middle.
class FrameAtlas {
public:
    // Neighbour bits: which of the eight cells around a frame cell are free tiles.
    enum : uint8_t { N = 1, S = 2, E = 4, W = 8, NE = 16, NW = 32, SE = 64, SW = 128 };

    struct Cell {
        int index; // row by row from the top-left of the atlas
        uint8_t tiles; // neighbour bits
    };

    static constexpr int kColumns = 9;
    static constexpr int kRows = 9;

    // Every cell the level maps' characters point at, with the neighbourhood it is drawn for.
    static const Cell* cells(int* count);
    static Image draw(int tile);
    // Diagonal neighbours only shape a cell when neither tile beside them is there; this drops
    // the ones that cannot show, so equal-looking neighbourhoods compare equal.
    static uint8_t effective(uint8_t tiles);
    // The atlas cell drawn for a neighbourhood, or -1 when the atlas has none.
    static int cellFor(uint8_t tiles);
    // One cell on its own (the atlas places these).
    static Image drawCell(int tile, uint8_t tiles);
};

} // namespace assetgen
