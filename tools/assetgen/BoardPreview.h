#pragma once

#include "tools/assetgen/Image.h"

namespace assetgen {

// A sample board put together from one set's atlases and tiles the way the game lays them out:
// frame cells picked by their neighbourhood, free tiles, tinted blocks, a covered area with its
// border pieces and a filling's frame. It shows at a glance whether the pieces meet.
class BoardPreview {
public:
    static Image draw(int tile, int borderWidth);
};

} // namespace assetgen
