/*
 * Answers two geometric questions about quads once they are transformed to target pixels: whether
 * their texels land one to one on pixels, and whether one of them covers the whole target. Both
 * tests convert the corners with inPixels and demand an axis-aligned rectangle first. They keep no
 * state and make no GL calls, and a case they cannot confirm gets false.
 */
#include "engine/gfx/PixelExactQuads.h"

#include <cmath>

namespace eng {
namespace {

// Far below what filtering resolves (8 bits of a texel's fraction on GPUs and in Mesa), well
// above float rounding of coordinates in the thousands.
constexpr float kTolerance = 1.0f / 1024.0f;

// A NaN on either side makes the comparison false, so broken coordinates never count as equal or
// whole.
bool same(float a, float b)
{
    return std::fabs(a - b) <= kTolerance;
}

// With the tolerance of about 0.00098, 12.0005 is whole and 12.002 is not.
bool whole(float v)
{
    return same(v, std::round(v));
}

// Named after the quad's own corners: under a mirroring transform bl need not be the lower left
// one on the target.
struct Corners {
    Point bl, br, tl, tr;
};

Corners inPixels(const AffineTransform& t, const Quad& q)
{
    return {t.apply(Point(q.bl.x, q.bl.y)), t.apply(Point(q.br.x, q.br.y)), t.apply(Point(q.tl.x, q.tl.y)),
            t.apply(Point(q.tr.x, q.tr.y))};
}

// The bottom edge runs along x and the left edge along y.
bool axisAligned(const Corners& c)
{
    return same(c.bl.y, c.br.y) && same(c.tl.y, c.tr.y) && same(c.bl.x, c.tl.x) && same(c.br.x, c.tr.x);
}

} // namespace

// All quads must pass, since one answer serves the whole batch; the first that fails settles it.
bool drawsTexelPerPixel(const AffineTransform& toPixels, const Quad* quads, std::size_t count, int texelsWide,
                        int texelsHigh)
{
    if (!quads || count == 0 || texelsWide <= 0 || texelsHigh <= 0)
        return false;
    for (std::size_t i = 0; i < count; ++i) {
        const Quad& q = quads[i];
        const Corners c = inPixels(toPixels, q);
        // Two x and two y values are enough, as axisAligned has already matched the other corners
        // to them.
        if (!axisAligned(c) || !whole(c.bl.x) || !whole(c.br.x) || !whole(c.bl.y) || !whole(c.tl.y))
            return false;
        // u must change along x only, v along y only.
        if (q.bl.u != q.tl.u || q.br.u != q.tr.u || q.bl.v != q.br.v || q.tl.v != q.tr.v)
            return false;
        // Texture coordinates are fractions of the texture: u = 0.25 on 256 texels is texel edge
        // 64.
        const float left = q.bl.u * static_cast<float>(texelsWide);
        const float right = q.br.u * static_cast<float>(texelsWide);
        const float bottom = q.bl.v * static_cast<float>(texelsHigh);
        const float top = q.tl.v * static_cast<float>(texelsHigh);
        if (!whole(left) || !whole(right) || !whole(bottom) || !whole(top))
            return false;
        const float wide = std::fabs(c.br.x - c.bl.x);
        const float high = std::fabs(c.tl.y - c.bl.y);
        // The edges are whole, so a side under half a pixel has collapsed to nothing. Absolute
        // lengths let mirrored quads pass, while 64 texels over 128 pixels fail.
        if (wide < 0.5f || high < 0.5f || !same(wide, std::fabs(right - left)) || !same(high, std::fabs(top - bottom)))
            return false;
    }
    return true;
}

// Geometry only: colours and alpha are not looked at. Coverage must come from a single quad, so
// two halves side by side give false.
bool coversTarget(const AffineTransform& toPixels, const Quad* quads, std::size_t count, int width, int height)
{
    for (std::size_t i = 0; quads && i < count; ++i) {
        const Corners c = inPixels(toPixels, quads[i]);
        if (!axisAligned(c))
            continue;
        // Sorted, because a mirroring transform can swap left with right or bottom with top.
        const float left = std::fmin(c.bl.x, c.br.x), right = std::fmax(c.bl.x, c.br.x);
        const float bottom = std::fmin(c.bl.y, c.tl.y), top = std::fmax(c.bl.y, c.tl.y);
        // No tolerance here: an edge even slightly inside the target leaves it uncovered.
        if (left <= 0.0f && bottom <= 0.0f && right >= static_cast<float>(width) && top >= static_cast<float>(height))
            return true;
    }
    return false;
}

} // namespace eng
