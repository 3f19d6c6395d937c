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

    // The shade a block of `color` is drawn in. The palette's deep red and navy (and fragments
    // aged from them) are too dark to read on the dark board: they are drawn lighter, in the same
    // hue, until they stand out at 3:1 or more. Colours that already do are drawn as they are.
    // Only the drawing changes: blocks, saves and the dump keep the palette's own colours.
    static eng::RgbColor screenColor(const eng::RgbColor& color);

    std::vector<eng::RgbColor> mPalette;
};
