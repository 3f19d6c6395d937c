#pragma once

#include "tools/assetgen/Image.h"

#include <string>

namespace assetgen {

// The game's icon (the desktop's platform/desktop/install/tessarix.svg) at any size: a traced
// figure of four orange tiles on a dark blue board with rounded corners. The maskable form
// fills the square and keeps the figure inside the central 80 %, where every launcher's mask
// leaves it whole.
class AppIcon {
public:
    static Image draw(int size, bool maskable);
    // The browser's icons into DIR: icon-32, -180, -192 and -512.png, and icon-maskable-512.png.
    static bool writeWebIcons(const std::string& dir);
};

} // namespace assetgen
