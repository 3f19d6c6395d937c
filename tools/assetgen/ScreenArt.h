#pragma once

#include "tools/assetgen/Image.h"

#include <string>

namespace assetgen {

// Full-screen pictures and the logo. Screen pictures are drawn at exactly the size their file
// name gives; the game scales them up when the window is larger, never down.
class ScreenArt {
public:
    // Under the board in the game: dark and even, so tiles and frame stand out.
    static Image background(int width, int height);
    // The left `columns` of that background's backdrop, without its stars: what continues it
    // beyond its left or right edge (the backdrop is the same on both sides).
    static Image backgroundEdge(int width, int height, int columns);
    // The splash screen and the backdrop of every menu: the same night blue with a soft glow
    // and a faint pattern of tiles.
    static Image splash(int width, int height);
    // The game's name over a row of tinted tiles, on transparency. height: the window height
    // the logo is made for.
    static Image logo(int forHeight, const std::string& fontPath);
};

} // namespace assetgen
