#pragma once

#include "engine/base/Color.h"

#include <vector>

// The palette figures are coloured from; every level draws from the same five colours.
class BlockColors {
public:
    // The one palette, built on first use and kept until the process ends.
    static BlockColors* singleton();

    BlockColors();
    BlockColors(const BlockColors&) = delete;
    BlockColors& operator=(const BlockColors&) = delete;

    std::vector<eng::RgbColor> mPalette;
};
