#pragma once

#include "tools/assetgen/Image.h"

namespace assetgen {

// The small pictures of a resource set. Everything the game tints (block tiles, preview tiles,
// particles, padlocks, bullets) is drawn light and neutral so the tint decides its colour.
class TileArt {
public:
    // A placed block's tile: near-white body, soft bevel, a hair of gap to its neighbours.
    static Image blockElement(int tile);
    // A free tile: a quiet slate square that shows where one may draw.
    static Image blockEmpty(int tile);
    // One tile of the score board's figure preview.
    static Image nextSmall(int size);
    // Particles: white, so the particle colours tint them.
    static Image particleFinger(int size);
    static Image particleSmall(int size);
    static Image particleFillingEnd(int size);
    static Image particleWhite(int size);
    static Image padlock(int height, bool open);
    static Image pauseButton(int tile, bool pressed);
    // The pan arrow, pointing up; the game rotates it for the other edges.
    static Image triangleUp(int tile);
    static Image bullet(int size);
    // One stretch of the walking line; the game stacks copies up the screen, so it is the same
    // on every row and tiles without seams.
    static Image walkingLine(int width, int height, float coreWidth);
};

} // namespace assetgen
