#pragma once

#include "tools/assetgen/Image.h"

namespace assetgen {

// The two 6 × 3 border atlases, cells of one tile each, numbered row by row from the top-left.
class BorderAtlas {
public:
    // Pieces around covered tiles: cells 0-2, 6-8 and 12-14 are the edges and outer corners of a
    // covered area (7 its inside), cells 3-5 and 9-11 the inner corners laid over them.
    static Image markBorder(int tile);
    // Pieces around a filling: corners 0, 2, 12, 14 and edges 1, 6, 8, 13.
    static Image fillBorder(int tile, int borderWidth);

    static constexpr int kColumns = 6;
    static constexpr int kRows = 3;
};

} // namespace assetgen
