#include "tools/assetgen/BorderAtlas.h"

#include "tools/assetgen/Look.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// Which sides of a piece open onto the rest of its area (the area runs on past the cell there).
struct Sides {
    bool top, left, right, bottom;
};

// Signed distance to the area a piece belongs to, in cell pixels: a box that reaches past the
// cell on every open side, so edges run straight into their neighbours and only closed corners
// are rounded.
float areaDistance(float x, float y, float T, Sides open, float radius)
{
    float x0 = open.left ? -T : 0, x1 = open.right ? 2 * T : T;
    float y0 = open.top ? -T : 0, y1 = open.bottom ? 2 * T : T;
    return sdBox(x, y, (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2, radius);
}

// Cell position in an atlas of six columns.
void cellOrigin(int cell, int tile, int& ox, int& oy)
{
    ox = (cell % 6) * tile;
    oy = (cell / 6) * tile;
}

// Edge cells of the 3 × 3 block in the atlas' left half: which sides are open.
Sides sidesOfEdgeCell(int cell)
{
    int col = cell % 6, row = cell / 6;
    return {row > 0, col > 0, col < 2, row < 2};
}

} // namespace

Image BorderAtlas::markBorder(int tile)
{
    const float T = static_cast<float>(tile);
    Image atlas(kColumns * tile, kRows * tile);
    const float line = std::max(2.0f, T * 0.06f);
    const float radius = line * 2.2f;
    Rgba wash = look::warm();
    wash.a = 0.24f;
    Rgba stroke = mix(look::warm(), look::white(), 0.25f);
    stroke.a = 0.92f;
    // Edges, outer corners and the inside: a warm wash with a line along every closed side.
    for (int cell : {0, 1, 2, 6, 7, 8, 12, 13, 14}) {
        Sides open = sidesOfEdgeCell(cell);
        int ox, oy;
        cellOrigin(cell, tile, ox, oy);
        Image piece(tile, tile);
        auto sd = [=](float x, float y) { return areaDistance(x, y, T, open, radius); };
        piece.paint(sd, wash, 0, 0, tile, tile);
        piece.paint([=](float x, float y) { return std::max(sd(x, y), -sd(x, y) - line); }, stroke, 0, 0, tile, tile);
        atlas.draw(piece, ox, oy);
    }
    // Inner corners: the square where the lines of the two neighbours meet, at each open corner.
    struct Corner {
        int cell;
        bool tl, tr, bl, br;
    };
    const Corner corners[] = {
        {3, false, false, false, true}, {4, false, false, true, false},  {5, true, false, false, true},
        {9, false, true, false, false}, {10, true, false, false, false}, {11, false, true, true, false},
    };
    for (const Corner& c : corners) {
        int ox, oy;
        cellOrigin(c.cell, tile, ox, oy);
        Image piece(tile, tile);
        auto square = [=](float x, float y, float cx, float cy) { return sdBox(x, y, cx, cy, line / 2, line / 2, 0); };
        auto sd = [=](float x, float y) {
            float d = 1e9f;
            if (c.tl)
                d = std::min(d, square(x, y, line / 2, line / 2));
            if (c.tr)
                d = std::min(d, square(x, y, T - line / 2, line / 2));
            if (c.bl)
                d = std::min(d, square(x, y, line / 2, T - line / 2));
            if (c.br)
                d = std::min(d, square(x, y, T - line / 2, T - line / 2));
            return d;
        };
        piece.paint(sd, stroke, 0, 0, tile, tile);
        atlas.draw(piece, ox, oy);
    }
    return atlas;
}

Image BorderAtlas::fillBorder(int tile, int borderWidth)
{
    const float T = static_cast<float>(tile);
    Image atlas(kColumns * tile, kRows * tile);
    // The line covers the filling's inset border and a hair more, so no gap shows beside the
    // painted inside; a soft glow runs inwards from it.
    const float line = borderWidth + 1.0f;
    const float radius = line * 2.0f;
    const float glowReach = T * 0.22f;
    for (int cell : {0, 1, 2, 6, 8, 12, 13, 14}) {
        Sides open = sidesOfEdgeCell(cell);
        int ox, oy;
        cellOrigin(cell, tile, ox, oy);
        Image piece(tile, tile);
        auto sd = [=](float x, float y) { return areaDistance(x, y, T, open, radius); };
        Rgba glow = look::white();
        for (int y = 0; y < tile; ++y)
            for (int x = 0; x < tile; ++x) {
                float inside = -sd(x + 0.5f, y + 0.5f);
                if (inside < line || inside > glowReach)
                    continue;
                float g = std::exp(-(inside - line) / (glowReach * 0.3f)) * (1 - inside / glowReach);
                piece.blend(x, y, glow, g * 0.45f);
            }
        piece.paint([=](float x, float y) { return std::max(sd(x, y), -sd(x, y) - line); }, look::white(), 0, 0, tile,
                    tile);
        atlas.draw(piece, ox, oy);
    }
    return atlas;
}

} // namespace assetgen
