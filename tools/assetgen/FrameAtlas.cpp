#include "tools/assetgen/FrameAtlas.h"

#include "tools/assetgen/Look.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace assetgen {

namespace {

using F = FrameAtlas;

constexpr uint8_t kDiagonals = F::NE | F::NW | F::SE | F::SW;

// The cells in the order of the character table, each with the tiles around it in the maps.
const F::Cell kCells[] = {
    // Outline: corners, edges and inner corners.
    {0, F::SE}, // a  top-left corner
    {1, F::S | F::SW | F::SE}, // b  top edge
    {2, F::SW}, // c  top-right corner
    {11, F::W | F::NW | F::SW}, // d  right edge
    {20, F::NW}, // e  bottom-right corner
    {19, F::N | F::NW | F::NE}, // f  bottom edge
    {18, F::NE}, // g  bottom-left corner
    {9, F::E | F::NE | F::SE}, // h  left edge
    {4, F::E | F::S | F::NE | F::SE | F::SW}, // i
    {5, F::W | F::S | F::NW | F::SW | F::SE}, // j
    {14, F::N | F::W | F::NW | F::NE | F::SW}, // k
    {13, F::N | F::E | F::NW | F::NE | F::SE}, // l
    // Holes: the same pieces seen from inside a hole. Some maps also use them on the outline,
    // so they are drawn by the same rule and the background shows through the hole.
    {27, F::N | F::W | F::NW | F::NE | F::SW}, // A
    {28, F::N | F::NW | F::NE}, // B
    {29, F::N | F::E | F::NW | F::NE | F::SE}, // C
    {38, F::E | F::NE | F::SE}, // D
    {47, F::E | F::S | F::NE | F::SE | F::SW}, // E
    {46, F::S | F::SW | F::SE}, // F
    {45, F::W | F::S | F::NW | F::SW | F::SE}, // G
    {36, F::W | F::NW | F::SW}, // H
    {31, F::NW}, // I
    {32, F::NE}, // J
    {41, F::SE}, // K
    {40, F::SW}, // L
    // Inner walls: tiles on both sides.
    {54, F::N | F::W | kDiagonals}, // 1  bend right and down
    {55, F::N | F::S | kDiagonals}, // 2  horizontal
    {56, F::N | F::E | kDiagonals}, // 3  from the left going down
    {65, F::W | F::E | kDiagonals}, // 4  vertical
    {74, F::E | F::S | kDiagonals}, // 5  from the left going up
    {73, F::N | F::S | kDiagonals}, // 6  horizontal
    {72, F::W | F::S | kDiagonals}, // 7  from above going right
    {63, F::W | F::E | kDiagonals}, // 8  vertical
    {58, F::E | F::S | kDiagonals}, // !  as 5
    {59, F::W | F::S | kDiagonals}, // @  as 7
    {67, F::N | F::E | kDiagonals}, // #  as 3
    {68, F::N | F::W | kDiagonals}, // $  as 1
    // Where walls meet the outline, and wall junctions.
    {70, F::SW | F::SE}, // %  top edge, wall going down
    {7, F::NW | F::SW}, // ^  right edge, wall ending
    {61, F::NW | F::NE}, // &  bottom edge, wall ending
    {24, F::NE | F::SE}, // *  left edge, wall starting
    {8, F::S | kDiagonals}, // x  wall with a branch going up
    {26, F::W | kDiagonals}, // y  wall with a branch going right
    {44, F::E | kDiagonals}, // q  wall with a branch going left
    {53, F::N | kDiagonals}, // w  wall with a branch going down
};

// Distance from (px, py) to the square [x0, x0 + s] × [y0, y0 + s].
float distToSquare(float px, float py, float x0, float y0, float s)
{
    float dx = std::max({x0 - px, 0.0f, px - (x0 + s)});
    float dy = std::max({y0 - py, 0.0f, py - (y0 + s)});
    return std::hypot(dx, dy);
}

struct Offset {
    uint8_t bit;
    int dx, dy;
};

const Offset kOffsets[] = {{F::N, 0, -1},  {F::S, 0, 1},    {F::E, 1, 0},  {F::W, -1, 0},
                           {F::NE, 1, -1}, {F::NW, -1, -1}, {F::SE, 1, 1}, {F::SW, -1, 1}};

} // namespace

const F::Cell* FrameAtlas::cells(int* count)
{
    *count = static_cast<int>(std::size(kCells));
    return kCells;
}

uint8_t FrameAtlas::effective(uint8_t tiles)
{
    uint8_t out = tiles;
    if (tiles & (N | E))
        out &= static_cast<uint8_t>(~NE);
    if (tiles & (N | W))
        out &= static_cast<uint8_t>(~NW);
    if (tiles & (S | E))
        out &= static_cast<uint8_t>(~SE);
    if (tiles & (S | W))
        out &= static_cast<uint8_t>(~SW);
    return out;
}

int FrameAtlas::cellFor(uint8_t tiles)
{
    for (const Cell& c : kCells)
        if (effective(c.tiles) == effective(tiles))
            return c.index;
    return -1;
}

Image FrameAtlas::drawCell(int tile, uint8_t tiles)
{
    const float T = static_cast<float>(tile);
    const float rimWidth = std::max(2.5f, T * 0.08f);
    const float plateReach = T * 0.62f;
    const float glowReach = T * 0.45f;
    // Distance to the nearest neighbouring tile; tiles further away are at least a tile away,
    // and nothing below reaches that far, so the cell agrees with its neighbours at every seam.
    auto dist = [&](float x, float y) {
        float d = 1e9f;
        for (const Offset& o : kOffsets)
            if (tiles & o.bit)
                d = std::min(d, distToSquare(x, y, o.dx * T, o.dy * T, T));
        return d;
    };
    // The plate's edge keeps its distance from the tiles mostly square, with rounded corners,
    // so it runs on straight where a wall leaves the outline instead of dipping between tiles.
    const float plateRound = T * 0.25f;
    auto plateEdge = [&](float x, float y) {
        float d = 1e9f;
        for (const Offset& o : kOffsets)
            if (tiles & o.bit)
                d = std::min(d, sdBox(x, y, (o.dx + 0.5f) * T, (o.dy + 0.5f) * T, T / 2 + plateReach,
                                      T / 2 + plateReach, plateRound));
        return d;
    };
    Image img(tile, tile);
    Rgba plate = look::plate();
    Rgba rim = look::rim();
    Rgba glow = look::glow();
    Rgba edge = look::ink();
    for (int y = 0; y < tile; ++y) {
        for (int x = 0; x < tile; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float d = dist(px, py);
            // Plate: everything within reach of a tile.
            float edgeD = plateEdge(px, py);
            float plateCov = clamp01(0.5f - edgeD);
            if (plateCov > 0) {
                // Slightly lighter towards the tiles, darker at the far edge.
                Rgba col = mix(plate, mix(plate, glow, 0.25f), clamp01(1 - d / plateReach));
                col.a = 0.94f;
                img.blend(x, y, col, plateCov);
                // A dark line closes the plate off against the backdrop.
                float e = clamp01(1.0f - std::fabs(edgeD + 1.0f));
                img.blend(x, y, edge, e * 0.8f);
            }
            // Glow beside the rim, then the rim itself with a bright core.
            if (d < glowReach) {
                float g = std::exp(-std::max(0.0f, d - rimWidth) / (T * 0.09f)) *
                          (1 - smoothstep(glowReach * 0.7f, glowReach, d));
                img.blend(x, y, glow, g * 0.35f);
            }
            float rimCov = clamp01(rimWidth - d + 0.5f);
            if (rimCov > 0) {
                Rgba c = mix(rim, look::white(), clamp01(1 - std::fabs(d - rimWidth * 0.45f) / (rimWidth * 0.45f)));
                img.blend(x, y, c, rimCov);
            }
        }
    }
    return img;
}

Image FrameAtlas::draw(int tile)
{
    Image atlas(kColumns * tile, kRows * tile);
    int count = 0;
    const Cell* all = cells(&count);
    for (int i = 0; i < count; ++i) {
        const Cell& c = all[i];
        atlas.draw(drawCell(tile, c.tiles), (c.index % kColumns) * tile, (c.index / kColumns) * tile);
    }
    return atlas;
}

} // namespace assetgen
