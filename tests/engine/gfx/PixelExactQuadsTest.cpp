/*
 * Checks two geometric decisions on plain numbers, with no GL context: whether quads show exactly
 * one texel per pixel, and whether some quad covers a whole target. Both functions take a
 * transform to pixels, an array of quads and its count, followed by the texture's or the target's
 * size.
 */
#include "engine/gfx/PixelExactQuads.h"

#include <gtest/gtest.h>

using eng::AffineTransform;
using eng::Quad;

namespace {

// A w x h quad at (x, y) showing the texels from (u0, v0) to (u1, v1) of a 64 x 64 texture.
Quad quad(float x, float y, float w, float h, float u0, float v0, float u1, float v1)
{
    Quad q;
    q.bl.x = q.tl.x = x;
    q.br.x = q.tr.x = x + w;
    q.bl.y = q.br.y = y;
    q.tl.y = q.tr.y = y + h;
    q.bl.u = q.tl.u = u0 / 64.0f;
    q.br.u = q.tr.u = u1 / 64.0f;
    // y grows upwards but v grows downwards through the picture, so the bottom edge takes v1 and
    // the top edge v0.
    q.bl.v = q.br.v = v1 / 64.0f;
    q.tl.v = q.tr.v = v0 / 64.0f;
    return q;
}

TEST(PixelExactQuads, one_texel_per_pixel_only_when_unscaled_unrotated_and_on_whole_pixels)
{
    const AffineTransform none = AffineTransform::identity();
    // Exactness is judged after the transform: 8 x 4 points at scale 2 become 16 x 8 pixels and
    // match 16 x 8 texels, while 16 x 8 points become 32 x 16 and do not. Mirroring only reverses
    // the direction, so it still counts as exact.
    struct Case {
        const char* what;
        AffineTransform toPixels;
        Quad q;
        bool exact;
    } const cases[] = {
        {"unscaled on whole pixels", none, quad(10, 20, 16, 8, 0, 0, 16, 8), true},
        {"moved by whole pixels", AffineTransform::translation(3, -7), quad(10, 20, 16, 8, 32, 8, 48, 16), true},
        {"mirrored", none, quad(10, 20, 16, 8, 16, 0, 0, 8), true},
        {"points at twice the pixels", AffineTransform::scale(2, 2), quad(5, 10, 8, 4, 0, 0, 16, 8), true},
        {"half a pixel off", AffineTransform::translation(0, 0.5f), quad(10, 20, 16, 8, 0, 0, 16, 8), false},
        {"scaled up", AffineTransform::scale(2, 2), quad(10, 20, 16, 8, 0, 0, 16, 8), false},
        {"squeezed", none, quad(10, 20, 15, 8, 0, 0, 16, 8), false},
        {"a quarter turn", AffineTransform::rotation(1.5707964f), quad(10, 20, 16, 8, 0, 0, 16, 8), false},
        {"between texels", none, quad(10, 20, 16, 8, 0.5f, 0, 16.5f, 8), false},
        {"empty", none, quad(10, 20, 0, 8, 0, 0, 0, 8), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eng::drawsTexelPerPixel(c.toPixels, &c.q, 1, 64, 64), c.exact) << c.what;

    // One inexact quad makes the whole call inexact.
    const Quad two[] = {quad(0, 0, 8, 8, 0, 0, 8, 8), quad(0, 0, 9, 8, 0, 0, 8, 8)};
    EXPECT_FALSE(eng::drawsTexelPerPixel(none, two, 2, 64, 64));
    // With a count of 1 the second quad, 9 pixels wide for 8 texels, is left out of the decision.
    EXPECT_TRUE(eng::drawsTexelPerPixel(none, two, 1, 64, 64));
}

TEST(PixelExactQuads, covering_the_target_takes_one_upright_quad_over_all_of_it)
{
    const AffineTransform none = AffineTransform::identity();
    const Quad full = quad(0, 0, 320, 240, 0, 0, 64, 64);
    // Reaches from -10 to 390 and 290, so overhanging the target on all sides is allowed.
    const Quad larger = quad(-10, -10, 400, 300, 0, 0, 64, 64);
    // One pixel column short of 320, which is enough to leave part of the target uncovered.
    const Quad short1 = quad(0, 0, 319, 240, 0, 0, 64, 64);
    EXPECT_TRUE(eng::coversTarget(none, &full, 1, 320, 240));
    EXPECT_TRUE(eng::coversTarget(none, &larger, 1, 320, 240));
    EXPECT_FALSE(eng::coversTarget(none, &short1, 1, 320, 240));
    EXPECT_TRUE(eng::coversTarget(AffineTransform::scale(2, 2), &full, 1, 640, 480)) << "in pixels, not points";
    EXPECT_FALSE(eng::coversTarget(AffineTransform::rotation(0.1f), &larger, 1, 320, 240))
        << "turned, its corners leave gaps";
    // The first quad falls short and the second covers the target alone, so the search must not
    // stop at the first.
    const Quad both[] = {short1, larger};
    EXPECT_TRUE(eng::coversTarget(none, both, 2, 320, 240));
}

} // namespace
