/*
 * Layers shapes given as signed distances, negative inside: first the board, then the faint tiles,
 * then the orange tiles with their outlines. Positions sit on a 256-unit square and are scaled to
 * pixels while drawing, so each web icon is drawn afresh at its own size.
 */
#include "tools/assetgen/AppIcon.h"

#include "tools/assetgen/Writers.h"

#include <cmath>

namespace assetgen {

namespace {

// Tiles on the icon's 256-unit grid, as the desktop icon places them (top-left corners).
struct Cell {
    float x, y;
};
const Cell kFaint[] = {{40, 40}, {164, 40}, {40, 164}, {164, 164}};
const Cell kTraced[] = {{102, 40}, {102, 102}, {164, 102}, {102, 164}};
const float kTile = 52.0f;
const float kTileRadius = 10.0f;

} // namespace

Image AppIcon::draw(int size, bool maskable)
{
    Image icon(size, size);
    // The maskable icon's board is the whole square and the figure shrinks into its safe zone.
    const float unit = size / 256.0f;
    const float figureScale = maskable ? 0.8f : 1.0f;
    const float offset = maskable ? size * 0.1f : 0.0f;
    // Grid units to pixels. The offset makes up for the shrinking, so the centre stays put: at 512
    // maskable, unit is 2 and 128 maps to 51.2 + 128 * 1.6 = 256.
    const auto at = [&](float v) { return offset + v * unit * figureScale; };
    const Rgba boardTop = rgb255(0x1f, 0x4a, 0x78);
    const Rgba boardBottom = rgb255(0x0b, 0x1a, 0x2e);
    const auto boardShade = [&](float, float y) { return mix(boardTop, boardBottom, clamp01(y / size)); };
    if (maskable) {
        // A constant distance of -1 puts every pixel inside, corners included.
        icon.paint([](float, float) { return -1.0f; }, boardShade, 0, 0, size, size);
    } else {
        const float half = 120.0f * unit;
        icon.paint([&](float x, float y) { return sdBox(x, y, size / 2.0f, size / 2.0f, half, half, 40.0f * unit); },
                   boardShade, 0, 0, size, size);
    }
    const float half = kTile / 2.0f * unit * figureScale;
    const float radius = kTileRadius * unit * figureScale;
    for (const Cell& c : kFaint) {
        const float cx = at(c.x + kTile / 2), cy = at(c.y + kTile / 2);
        icon.paint([=](float x, float y) { return sdBox(x, y, cx, cy, half, half, radius); },
                   rgb255(255, 255, 255, 0.08f), 0, 0, size, size);
    }
    const Rgba tileTop = rgb255(0xff, 0xb3, 0x47);
    const Rgba tileBottom = rgb255(0xe8, 0x64, 0x1e);
    // At size 32 three units are only 0.375 pixels, so the width is held at one pixel.
    const float stroke = std::max(1.0f, 3.0f * unit * figureScale);
    for (const Cell& c : kTraced) {
        const float cx = at(c.x + kTile / 2), cy = at(c.y + kTile / 2);
        const auto box = [=](float x, float y) { return sdBox(x, y, cx, cy, half, half, radius); };
        icon.paint(
            box, [=](float, float y) { return mix(tileTop, tileBottom, clamp01((y - cy + half) / (2 * half))); }, 0, 0,
            size, size);
        // Negative only within half a stroke of the tile's edge, which makes a ring of the filled
        // shape.
        icon.paint([=](float x, float y) { return std::fabs(box(x, y)) - stroke / 2; }, rgb255(0xff, 0xf3, 0xdc, 0.6f),
                   0, 0, size, size);
    }
    return icon;
}

bool AppIcon::writeWebIcons(const std::string& dir)
{
    // The first failed write ends the loop; icons already written stay on disk.
    for (int size : {32, 180, 192, 512}) {
        if (!writePng(dir + "/icon-" + std::to_string(size) + ".png", draw(size, false)))
            return false;
    }
    return writePng(dir + "/icon-maskable-512.png", draw(512, true));
}

} // namespace assetgen
