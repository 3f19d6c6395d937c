#pragma once

#include <vector>

#include "engine/base/Geometry.h"

// Cuts a texture atlas into equal cells.
class TileCalculator {
public:
    // columns · rows cell rectangles, index = row · columns + column, row 0 the top strip of the
    // texture. Cell sizes are integer divisions of the texture size. No cells when columns or
    // rows is not positive.
    static std::vector<eng::Rect> calculate(int textureWidth, int textureHeight, int columns, int rows);
};
