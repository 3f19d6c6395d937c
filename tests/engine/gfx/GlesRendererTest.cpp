/*
 * Draws small scenes with GlesRenderer into a hidden 320 x 240 GL surface and reads single pixels
 * back to check colours, drawing order, blending, clearing and render targets; some tests also
 * check draw-call counts, saved pictures or the texture filter. The fixture opens a frame before
 * the test body and ends one after it, so a test that ends the frame itself has to begin another
 * before it returns. Positions count from the bottom left. Probing a pixel first draws what is
 * queued, so where a probe stands can decide how draws are grouped.
 */
#include "engine/gfx/GlesRenderer.h"

#include <gtest/gtest.h>

#include <vector>

#include "OffscreenGl.h"
#include "engine/gfx/FrameBuffer.h"
#include "engine/gfx/GlContext.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Texture2D.h"
#include "support/LogCapture.h"

#include <GLES/gl.h>

using eng::AffineTransform;
using eng::RgbaColor;

namespace {

class GlesRendererTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body, so no test draws without a context.
        // The renderer is a member and is therefore constructed before this call.
        ASSERT_NE(testgl::surface(), nullptr) << "no GLES 1.1 context; run under SDL_VIDEODRIVER=offscreen";
        // Set before beginFrame() so that the first frame already starts from opaque black, which
        // the expected colours below rely on.
        renderer.setClearColor({0.0f, 0.0f, 0.0f, 1.0f});
        renderer.beginFrame();
    }
    void TearDown() override { renderer.endFrame(); }

    RgbaColor at(int x, int y) const { return renderer.probePixel(x, y); }

    eng::GlesRenderer renderer{testgl::kWidth, testgl::kHeight};
};

// A texture of one straight-alpha colour.
eng::Texture2D* solidTexture(int w, int h, RgbaColor c)
{
    // The new texture carries a reference that the caller has to give up, by release() or by
    // handing it to a RefPtr.
    auto* texture = new eng::Texture2D();
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions that
    // return void.
    EXPECT_TRUE(texture->init(eng::Image(w, h, c.r, c.g, c.b, c.a)));
    return texture;
}

TEST_F(GlesRendererTest, solid_rect_blends_its_straight_alpha_colour_over_the_frame)
{
    struct Case {
        RgbaColor color;
        RgbaColor expected; // over the black clear colour
    };
    // Over black the backdrop adds nothing to the colour: red 255 at alpha 128 gives 255 * 128 /
    // 255 = 128. The frame's own alpha stays 255 in all three cases.
    const Case cases[] = {
        {{0, 255, 0, 255}, {0, 255, 0, 255}},
        {{255, 0, 0, 128}, {128, 0, 0, 255}},
        {{255, 255, 255, 0}, {0, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        // Without this clear a case would blend over the rect of the case before it, as they share
        // one frame and one place.
        renderer.clear({0.0f, 0.0f, 0.0f, 1.0f});
        renderer.drawSolidRect(AffineTransform::translation(100, 50), eng::Rect(0, 0, 20, 10), c.color);
        // The rect covers x 100 to 120 and y 50 to 60, so (110, 55) is its middle, while 99 and 61
        // lie just outside two of its edges.
        const RgbaColor inside = at(110, 55);
        EXPECT_TRUE(testgl::near(inside, c.expected)) << testgl::describe(inside);
        EXPECT_TRUE(testgl::near(at(99, 55), {0, 0, 0, 255})) << "left of the rect";
        EXPECT_TRUE(testgl::near(at(110, 61), {0, 0, 0, 255})) << "above the rect";
    }
}

TEST_F(GlesRendererTest, one_draw_quads_call_is_one_draw_call_however_many_quads)
{
    eng::Texture2D* texture = solidTexture(4, 4, {255, 255, 255, 255});
    std::vector<eng::Quad> quads;
    // The integer division comes first, so the quads form 5 rows of 100, each 2 pixels wide on a 3
    // pixel grid. The last, i = 499, starts at (297, 12), which puts its centre at the probed
    // (298, 13).
    for (int i = 0; i < 500; ++i)
        quads.push_back(testgl::quad(i % 100 * 3.0f, i / 100 * 3.0f, i % 100 * 3.0f + 2, i / 100 * 3.0f + 2));
    renderer.drawQuads(AffineTransform::identity(), texture, quads.data(), quads.size(), eng::BlendFunc());
    EXPECT_EQ(renderer.drawCallsThisFrame(), 1);
    EXPECT_TRUE(testgl::near(at(298, 13), {255, 255, 255, 255})) << "the last quad is drawn";
    // Ending the frame moves its count to drawCallsLastFrame(), and the next beginFrame() starts
    // again from 0. That second frame is also the one TearDown() ends.
    renderer.endFrame();
    EXPECT_EQ(renderer.drawCallsLastFrame(), 1);
    renderer.beginFrame();
    EXPECT_EQ(renderer.drawCallsThisFrame(), 0);
    texture->release();
}

TEST_F(GlesRendererTest, small_draws_of_one_texture_in_a_row_share_a_call_and_keep_their_order)
{
    // Three overlapping strips, red, green, red, each moved by its own transform: the texture
    // changes twice, so three calls, and each strip covers the one before it.
    eng::Texture2D* red = solidTexture(2, 2, {255, 0, 0, 255});
    eng::Texture2D* green = solidTexture(2, 2, {0, 255, 0, 255});
    // Moved by 0, 10 and 20, the strips cover x 0 to 20, 10 to 30 and 20 to 40. The probe at 15
    // sees green over red and the one at 25 sees red over green. Gathering both red strips into
    // one call would leave only two calls and put the wrong colour on one of the overlaps.
    const eng::Quad strip = testgl::quad(0, 0, 20, 10);
    renderer.drawQuads(AffineTransform::translation(0, 0), red, &strip, 1, eng::BlendFunc());
    renderer.drawQuads(AffineTransform::translation(10, 0), green, &strip, 1, eng::BlendFunc());
    renderer.drawQuads(AffineTransform::translation(20, 0), red, &strip, 1, eng::BlendFunc());
    EXPECT_EQ(renderer.drawCallsThisFrame(), 3);
    EXPECT_TRUE(testgl::near(at(5, 5), {255, 0, 0, 255})) << testgl::describe(at(5, 5));
    EXPECT_TRUE(testgl::near(at(15, 5), {0, 255, 0, 255})) << testgl::describe(at(15, 5));
    EXPECT_TRUE(testgl::near(at(25, 5), {255, 0, 0, 255})) << testgl::describe(at(25, 5));

    // The same texture three times in a row, as the labels of one font page: one call.
    renderer.endFrame();
    // A fresh frame, so that the three calls counted above are not part of the next count.
    renderer.beginFrame();
    for (float y : {20.0f, 40.0f, 60.0f})
        renderer.drawQuads(AffineTransform::translation(50, y), green, &strip, 1, eng::BlendFunc());
    // This probe comes after all three draws on purpose: one between them would send the queue out
    // early and split the single call expected below. It hits the last strip, x 50 to 70 and y 60
    // to 70.
    EXPECT_TRUE(testgl::near(at(55, 65), {0, 255, 0, 255})) << testgl::describe(at(55, 65));
    renderer.endFrame();
    EXPECT_EQ(renderer.drawCallsLastFrame(), 1);
    // The frame that used the textures is over before they are released, and TearDown() has a
    // frame to end.
    renderer.beginFrame();
    red->release();
    green->release();
}

TEST_F(GlesRendererTest, a_texture_made_between_draws_does_not_leave_its_binding_behind)
{
    // Large draws keep their texture bound from one to the next; making a texture binds that
    // one in GL, and the renderer must not trust its memory of the binding afterwards.
    eng::Texture2D* red = solidTexture(2, 2, {255, 0, 0, 255});
    // 300 quads are enough to go out on their own instead of being merged, and that is the path on
    // which the binding is remembered.
    const std::vector<eng::Quad> many(300, testgl::quad(0, 0, 10, 10));
    renderer.drawQuads(AffineTransform::identity(), red, many.data(), many.size(), eng::BlendFunc());
    eng::Texture2D* blue = solidTexture(2, 2, {0, 0, 255, 255});
    // Drawn 20 pixels further right, away from the first draw, so the probe at x = 25 can only see
    // this one. It would read blue if the renderer skipped binding red again.
    renderer.drawQuads(AffineTransform::translation(20, 0), red, many.data(), many.size(), eng::BlendFunc());
    EXPECT_TRUE(testgl::near(at(25, 5), {255, 0, 0, 255})) << testgl::describe(at(25, 5));
    red->release();
    blue->release();
}

TEST_F(GlesRendererTest, blending_is_left_out_only_where_it_would_change_nothing)
{
    // Over a green backdrop: an opaque picture covers it, whatever path the renderer takes; a
    // translucent vertex colour or picture, or another blend, still lets it through.
    struct Case {
        const char* what;
        RgbaColor texel;
        std::uint8_t vertexAlpha;
        eng::BlendFunc blend;
        // The colour at (20, 20), inside both the picture and the green backdrop.
        RgbaColor expected;
    };
    // At alpha 128 the picture adds 255 * 128 / 255 = 128 red and leaves 255 * 127 / 255 = 127 of
    // the green. It makes no difference whether the 128 comes from the vertex or from the texel.
    // Additive keeps the whole backdrop, hence 255 in both red and green.
    const Case cases[] = {
        {"opaque picture", {255, 0, 0, 255}, 255, eng::BlendFunc::premultiplied(), {255, 0, 0, 255}},
        {"half-faded opaque picture", {255, 0, 0, 255}, 128, eng::BlendFunc::premultiplied(), {128, 127, 0, 255}},
        {"translucent picture", {255, 0, 0, 128}, 255, eng::BlendFunc::premultiplied(), {128, 127, 0, 255}},
        {"additive", {255, 0, 0, 255}, 255, eng::BlendFunc::additive(), {255, 255, 0, 255}},
    };
    for (const Case& c : cases) {
        eng::Texture2D* texture = solidTexture(2, 2, c.texel);
        eng::Quad q = testgl::quad(10, 10, 30, 30);
        // The vertex colour has to be premultiplied to fit the blend: white at alpha 128 becomes
        // 128 in all four channels, so the texel's colour and alpha fade together.
        q.setColor(eng::premultiplied(eng::RgbColor::white(), c.vertexAlpha));
        // One quad is merged with its neighbours; 300 go out on their own (all but the first
        // off the screen).
        for (std::size_t count : {std::size_t(1), std::size_t(300)}) {
            SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(count) + " quads");
            // The filler quads lie beyond the 320 x 240 surface and change only the count, so both
            // counts must give the same pixel.
            std::vector<eng::Quad> quads(count, testgl::quad(1000, 1000, 1010, 1010));
            quads[0] = q;
            // Both counts draw at the same place in the same frame, so the backdrop is built anew
            // for each; otherwise the second would blend over the first.
            renderer.clear({0.0f, 0.0f, 0.0f, 1.0f});
            renderer.drawSolidRect(AffineTransform::identity(), eng::Rect(0, 0, 40, 40), {0, 255, 0, 255});
            renderer.drawQuads(AffineTransform::identity(), texture, quads.data(), quads.size(), c.blend);
            EXPECT_TRUE(testgl::near(at(20, 20), c.expected)) << testgl::describe(at(20, 20));
        }
        texture->release();
    }
}

TEST_F(GlesRendererTest, more_quads_than_16_bit_indices_reach_are_split_into_calls)
{
    eng::Texture2D* texture = solidTexture(2, 2, {255, 255, 255, 255});
    // 20000 quads have 80000 vertices, but a 16-bit index ends at 65535, which is enough for 16384
    // quads. One call cannot hold them all, and two can.
    std::vector<eng::Quad> quads(20000, testgl::quad(0, 0, 1, 1)); // all on pixel (0, 0)...
    quads.back() = testgl::quad(300, 200, 302, 202); // ...but the last
    renderer.drawQuads(AffineTransform::identity(), texture, quads.data(), quads.size(), eng::BlendFunc());
    EXPECT_EQ(renderer.drawCallsThisFrame(), 2);
    EXPECT_TRUE(testgl::near(at(301, 201), {255, 255, 255, 255})) << "the last quad is drawn";
    // (150, 100) is halfway between the pile at the origin and the last quad, so a triangle
    // stretched from one to the other would be likely to cross it.
    EXPECT_TRUE(testgl::near(at(150, 100), {0, 0, 0, 255})) << "no stray triangles from wrapped indices";
    texture->release();
}

TEST_F(GlesRendererTest, triangle_fan_and_line_restore_texturing_and_colour_arrays)
{
    // The corners go round the rect in order, so a fan from the first one fills it with two
    // triangles.
    const eng::Point rect[] = {{10, 10}, {10, 40}, {40, 40}, {40, 10}};
    renderer.drawTriangleFan(AffineTransform::identity(), rect, 4, {0.0f, 0.0f, 1.0f, 1.0f});
    EXPECT_TRUE(testgl::near(at(25, 25), {0, 0, 255, 255})) << testgl::describe(at(25, 25));

    const eng::Point line[] = {{50, 20}, {150, 20}};
    // The last argument is the width. Centred on y = 20, the line reaches from about 18 to 22, so
    // the probe at 26 has a few pixels to spare for differences in rasterising.
    renderer.drawLineStrip(AffineTransform::identity(), line, 2, {1.0f, 1.0f, 1.0f, 1.0f}, 4.0f);
    EXPECT_TRUE(testgl::near(at(100, 20), {255, 255, 255, 255})) << testgl::describe(at(100, 20));
    EXPECT_TRUE(testgl::near(at(100, 26), {0, 0, 0, 255})) << "the line is about 4 px wide";

    // A textured quad with a vertex colour after both: it must come out textured and tinted,
    // which fails if texturing or the colour array were left switched off.
    eng::Texture2D* texture = solidTexture(2, 2, {255, 255, 0, 255});
    eng::Quad q = testgl::quad(200, 100, 220, 120);
    // All four corners get the same tint, so the probe does not depend on interpolation. Green
    // becomes 255 * 128 / 255 = 128, and blue is 0 in both texel and tint.
    q.bl.b = q.br.b = q.tl.b = q.tr.b = 0;
    q.bl.g = q.br.g = q.tl.g = q.tr.g = 128;
    renderer.drawQuads(AffineTransform::identity(), texture, &q, 1, eng::BlendFunc());
    EXPECT_TRUE(testgl::near(at(210, 110), {255, 128, 0, 255})) << testgl::describe(at(210, 110));
    texture->release();
}

TEST_F(GlesRendererTest, immediate_vertices_are_pixels_under_a_content_scale_factor)
{
    // The scale factor is changed between frames, not inside the one that SetUp() opened.
    renderer.endFrame();
    renderer.setContentScaleFactor(2.0f);
    renderer.beginFrame();
    // (20, 20)-(60, 60) in pixels is (10, 10)-(30, 30) in points; the translation of 50 points
    // moves it by 100 pixels, to (120, 20)-(160, 60).
    const eng::Point rect[] = {{20, 20}, {20, 60}, {60, 60}, {60, 20}};
    renderer.drawTriangleFan(AffineTransform::translation(50, 0), rect, 4, {1.0f, 0.0f, 0.0f, 1.0f});
    // Had the vertices been taken as points, the rect would span x 140 to 220 and the probe at 165
    // would be red. Had the translation stayed at 50 pixels, it would span 70 to 110 and miss 140.
    EXPECT_TRUE(testgl::near(at(140, 40), {255, 0, 0, 255})) << testgl::describe(at(140, 40));
    EXPECT_TRUE(testgl::near(at(115, 40), {0, 0, 0, 255}));
    EXPECT_TRUE(testgl::near(at(165, 40), {0, 0, 0, 255}));
    renderer.endFrame();
    renderer.setContentScaleFactor(1.0f);
    // Opens the frame that TearDown() ends.
    renderer.beginFrame();
}

TEST_F(GlesRendererTest, render_target_takes_the_drawing_and_its_texture_shows_it)
{
    auto* target = new eng::FrameBuffer();
    ASSERT_TRUE(target->init(64, 32));
    // From here until endRenderTarget(), clears, draws and probes all go to the 64 x 32 target
    // instead of the screen.
    renderer.beginRenderTarget(*target);
    renderer.clear({1.0f, 0.0f, 0.0f, 1.0f});
    // Green covers the left half only, so the picture has two sides that can be told apart when it
    // is shown on screen later.
    renderer.drawSolidRect(AffineTransform::identity(), eng::Rect(0, 0, 32, 32), {0, 255, 0, 255});
    EXPECT_TRUE(testgl::near(at(10, 10), {0, 255, 0, 255})) << "probes read the target";
    EXPECT_TRUE(testgl::near(at(50, 10), {255, 0, 0, 255}));
    renderer.endRenderTarget();
    EXPECT_TRUE(testgl::near(at(10, 10), {0, 0, 0, 255})) << "the screen saw nothing";

    // Target rows start at the bottom, so the quad shows it with t running 1 -> 0.
    eng::Quad q = testgl::quad(100, 100, 164, 132, target->texture()->maxS(), target->texture()->maxT());
    // testgl::quad() gives the top edge v = 0. Swapping top and bottom puts v = 0 on the bottom
    // edge, where the target's first row belongs.
    std::swap(q.tl.v, q.bl.v);
    std::swap(q.tr.v, q.br.v);
    renderer.drawQuads(AffineTransform::identity(), target->texture(), &q, 1, eng::BlendFunc());
    // The quad starts at x = 100, so the green half lies at 100 to 132 and the red half at 132 to
    // 164.
    EXPECT_TRUE(testgl::near(at(110, 110), {0, 255, 0, 255})) << testgl::describe(at(110, 110));
    EXPECT_TRUE(testgl::near(at(150, 110), {255, 0, 0, 255})) << testgl::describe(at(150, 110));
    target->release();
}

TEST_F(GlesRendererTest, nested_targets_return_to_the_outer_one)
{
    // Screen, outer and inner target each get a colour of their own (black, blue, white), so one
    // probe at (5, 5), a place that exists in all three, tells which of them is current.
    auto* outer = new eng::FrameBuffer();
    auto* inner = new eng::FrameBuffer();
    ASSERT_TRUE(outer->init(16, 16));
    ASSERT_TRUE(inner->init(16, 16));
    renderer.beginRenderTarget(*outer);
    renderer.clear({0.0f, 0.0f, 1.0f, 1.0f});
    renderer.beginRenderTarget(*inner);
    renderer.clear({1.0f, 1.0f, 1.0f, 1.0f});
    renderer.endRenderTarget();
    // White here would mean the inner target was still current, and black that ending it had gone
    // straight back to the screen.
    EXPECT_TRUE(testgl::near(at(5, 5), {0, 0, 255, 255})) << testgl::describe(at(5, 5));
    renderer.endRenderTarget();
    EXPECT_TRUE(testgl::near(at(5, 5), {0, 0, 0, 255}));
    outer->release();
    inner->release();
}

TEST_F(GlesRendererTest, screenshot_is_the_frame_top_row_first)
{
    renderer.drawSolidRect(AffineTransform::identity(), eng::Rect(0, 0, 10, 10), {255, 0, 0, 255});
    // This rect touches the top edge, y 230 to 240. Blue at alpha 128 over black leaves 128 blue.
    renderer.drawSolidRect(AffineTransform::identity(), eng::Rect(0, testgl::kHeight - 10, 10, 10), {0, 0, 255, 128});
    const std::string path = testgl::scratchDir("screenshot") + "/frame.png";
    // Taken while the frame is still open, so the picture has to include draws made just before.
    ASSERT_TRUE(renderer.saveScreenshot(path));

    eng::Image shot;
    std::string error;
    ASSERT_TRUE(shot.load(path, error)) << error;
    ASSERT_EQ(shot.width(), testgl::kWidth);
    ASSERT_EQ(shot.height(), testgl::kHeight);
    // Image rows count from the top, unlike probes, so this lambda must not be mixed up with at().
    const auto pixel = [&](int x, int y) {
        const std::uint8_t* p = shot.pixel(x, y);
        return RgbaColor(p[0], p[1], p[2], p[3]);
    };
    EXPECT_TRUE(testgl::near(pixel(5, 5), {0, 0, 128, 255})) << "top-left: half blue, opaque in the file";
    // Image row 235 of 240 is row 4 from the bottom, inside the red rect's 10 rows.
    EXPECT_TRUE(testgl::near(pixel(5, testgl::kHeight - 5), {255, 0, 0, 255})) << "bottom-left: red";
}

TEST_F(GlesRendererTest, screenshot_into_a_missing_folder_fails_with_the_path)
{
    // Has to exist before the call, since it collects what is logged during its lifetime.
    testsupport::LogCapture captured;
    EXPECT_FALSE(renderer.saveScreenshot("/nonexistent-dir/frame.png"));
    EXPECT_NE(captured.text().find("/nonexistent-dir/frame.png"), std::string::npos);
}

} // namespace

TEST_F(GlesRendererTest, the_frame_clear_is_left_out_only_where_an_opaque_picture_covers_everything)
{
    using testgl::kHeight;
    using testgl::kWidth;
    // The RefPtrs hold the textures for the whole test, so there is no release() at its end.
    const eng::RefPtr<eng::Texture2D> opaque = eng::RefPtr<eng::Texture2D>::adopt(solidTexture(8, 8, {0, 0, 255, 255}));
    const eng::RefPtr<eng::Texture2D> seeThrough =
        eng::RefPtr<eng::Texture2D>::adopt(solidTexture(8, 8, {0, 0, 255, 128}));
    const float w = kWidth, h = kHeight;
    // Blue at alpha 128 over red leaves 127 red and 128 blue. The second quad starts at x = 1, so
    // the corner pixel keeps the clear colour. Green in any corner would mean that a needed clear
    // was left out.
    struct Case {
        const char* what;
        const eng::Texture2D* texture;
        eng::Quad quad;
        RgbaColor corner; // pixel (0, 0) after the frame, over a red clear colour
    } const cases[] = {
        {"opaque over everything", opaque.get(), testgl::quad(0, 0, w, h), {0, 0, 255, 255}},
        {"opaque over less than everything", opaque.get(), testgl::quad(1, 0, w, h), {255, 0, 0, 255}},
        {"half transparent over everything", seeThrough.get(), testgl::quad(0, 0, w, h), {127, 0, 128, 255}},
    };
    // The frame from SetUp() began with black, so it is ended first and the red clear colour
    // counts from the next beginFrame().
    renderer.endFrame();
    renderer.setClearColor({1.0f, 0.0f, 0.0f, 1.0f});
    for (const Case& c : cases) {
        // Green left on screen by the frame before: whatever the frame does not clear shows it.
        renderer.beginFrame();
        renderer.drawSolidRect(AffineTransform::identity(), eng::Rect(0, 0, w, h), {0, 255, 0, 255});
        renderer.endFrame();
        renderer.beginFrame();
        // The picture is the first draw after beginFrame(), so nothing of this frame lies beneath
        // it but the clear, if there is one.
        renderer.drawQuads(AffineTransform::identity(), c.texture, &c.quad, 1, eng::BlendFunc::premultiplied());
        const RgbaColor corner = at(0, 0);
        EXPECT_TRUE(testgl::near(corner, c.corner)) << c.what << ": " << testgl::describe(corner);
        renderer.endFrame();
    }
    // With no draw to set it off, the clear still has to be done by the time endFrame() returns;
    // the probe comes after it for that reason.
    renderer.beginFrame();
    renderer.endFrame();
    EXPECT_TRUE(testgl::near(at(5, 5), {255, 0, 0, 255})) << "a frame that draws nothing is cleared";
    renderer.beginFrame();
}

TEST_F(GlesRendererTest, draws_of_one_texel_per_pixel_sample_the_nearest_texel_and_others_filter)
{
    const eng::RefPtr<eng::Texture2D> smooth = eng::RefPtr<eng::Texture2D>::adopt(solidTexture(16, 16, {9, 9, 9, 255}));
    const eng::RefPtr<eng::Texture2D> crisp = eng::RefPtr<eng::Texture2D>::adopt(solidTexture(16, 16, {9, 9, 9, 255}));
    crisp->setAliasTexParameters();
    // Draws a 16 x 16 quad from 16 x 16 texels under the given transform and returns the
    // magnification filter GL then holds for the texture. The colour is irrelevant here.
    const auto filterAfter = [&](const eng::Texture2D* texture, const AffineTransform& t) {
        const eng::Quad q = testgl::quad(0, 0, 16, 16);
        renderer.drawQuads(t, texture, &q, 1, eng::BlendFunc::premultiplied());
        // Without this the quad could still be waiting, and the query would return the filter from
        // before the draw.
        at(0, 0); // draws what is queued
        GLint filter = 0;
        // glGetTexParameteriv() reads from the bound texture, so this one has to be bound first.
        // The renderer does not see that binding, so it is reported on the next line; otherwise a
        // later draw could rely on an outdated one.
        glBindTexture(GL_TEXTURE_2D, texture->name());
        eng::GlContext::stateChangedElsewhere();
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filter);
        return filter;
    };
    EXPECT_EQ(filterAfter(smooth.get(), AffineTransform::translation(20, 30)), GL_NEAREST);
    EXPECT_EQ(filterAfter(smooth.get(), AffineTransform::translation(20.5f, 30)), GL_LINEAR);
    EXPECT_EQ(filterAfter(smooth.get(), AffineTransform::scale(1.5f, 1.5f)), GL_LINEAR);
    // The draw before left the filter linear, so this shows that it is chosen for each draw and
    // can go back to nearest.
    EXPECT_EQ(filterAfter(smooth.get(), AffineTransform::identity()), GL_NEAREST);
    EXPECT_EQ(filterAfter(crisp.get(), AffineTransform::scale(1.5f, 1.5f)), GL_NEAREST) << "chosen nearest stays";
}
