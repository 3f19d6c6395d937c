/*
 * Draws nodes into off-screen pictures and checks what those show on screen. Most tests write
 * tile.png, fill a picture between begin and end, draw it in a frame and probe the pixels; the
 * file has to exist before a sprite is made from it. The rest covers drawing with no renderer, a
 * change of GL context, which loses the pixels, and sizes no texture can have.
 */
#include "engine/nodes/RenderTexture.h"

#include "DrawFixture.h"
#include "engine/nodes/Sprite.h"
#include "support/LogCapture.h"

namespace {

using eng::RgbaColor;

using RenderTextureTest = DrawFixture;

const RgbaColor kRed{255, 0, 0, 255};
const RgbaColor kBlack{0, 0, 0, 255};

// Draws a 16x16 red tile into the top-left corner of a 64x64 render texture, the way the score
// board draws its figure preview: anchor (0, 1) at (0, height).
eng::RenderTexture* pictureWithTopLeftTile()
{
    // A failed creation is passed on as null, so that the calling test can stop with its own
    // assertion.
    eng::RenderTexture* picture = eng::RenderTexture::create(64, 64);
    if (!picture)
        return nullptr;
    eng::Sprite* tile = eng::Sprite::create("tile.png");
    // Anchored by its top-left corner at (0, 64), the 16 x 16 tile covers x 0 to 16 and y 48 to 64
    // of the picture. The file is white; the tint makes it red.
    tile->setAnchorPoint(eng::Point(0, 1));
    tile->setPosition(0, 64);
    tile->setColor({255, 0, 0});
    // Clearing to alpha 0 lets the black screen show through wherever the tile is not.
    picture->clear(0, 0, 0, 0);
    picture->begin();
    picture->drawNode(tile);
    picture->end();
    return picture;
}

TEST_F(RenderTextureTest, shows_what_was_drawn_into_it_centred_on_its_position)
{
    writePicture("tile.png", 16, 16, {255, 255, 255, 255}, {255, 255, 255, 255});
    eng::RenderTexture* picture = pictureWithTopLeftTile(); // drawn outside any frame
    ASSERT_NE(picture, nullptr);
    picture->setPosition(100, 100); // covers 68..132 both ways
    drawFrame(picture);
    EXPECT_TRUE(shows(76, 124, kRed)) << "top-left stays top-left";
    EXPECT_TRUE(shows(76, 76, kBlack));
    EXPECT_TRUE(shows(124, 124, kBlack));
    // The picture's corner is at 100 - 32 = 68, so the tile starts at x 68 and at y 68 + 48 = 116.
    EXPECT_EQ(inkBox(), eng::Rect(68, 116, 16, 16));

    // The score board gives its preview no height for the layout; the picture must not move.
    picture->setContentSize(eng::Size(64, 0));
    drawFrame(picture);
    EXPECT_EQ(inkBox(), eng::Rect(68, 116, 16, 16));
}

TEST_F(RenderTextureTest, clearing_and_redrawing_replace_the_content)
{
    writePicture("tile.png", 16, 16, {255, 255, 255, 255}, {255, 255, 255, 255});
    eng::RenderTexture* picture = pictureWithTopLeftTile();
    ASSERT_NE(picture, nullptr);
    picture->setPosition(100, 100);
    // The two probes lie where the red tile was and where nothing was, so the blue has to replace
    // old content and empty parts alike.
    picture->beginWithClear(0, 0, 1, 1);
    picture->end();
    drawFrame(picture);
    EXPECT_TRUE(shows(76, 124, {0, 0, 255, 255}));
    EXPECT_TRUE(shows(124, 76, {0, 0, 255, 255}));
    picture->clear(0, 0, 0, 0);
    drawFrame(picture);
    EXPECT_EQ(inkBox(), eng::Rect());
}

TEST_F(RenderTextureTest, its_sprite_fades_like_any_sprite)
{
    writePicture("tile.png", 16, 16, {255, 255, 255, 255}, {255, 255, 255, 255});
    eng::RenderTexture* picture = pictureWithTopLeftTile();
    ASSERT_NE(picture, nullptr);
    picture->setPosition(100, 100);
    // The opacity goes on the sprite inside the picture, not on the picture node. Red over black
    // then shows 255 * 128 / 255 = 128.
    picture->sprite()->setOpacity(128);
    drawFrame(picture);
    EXPECT_TRUE(shows(76, 124, {128, 0, 0, 255}));
}

TEST_F(RenderTextureTest, drawing_inside_a_frame_leaves_the_screen_alone)
{
    writePicture("tile.png", 16, 16, {255, 255, 255, 255}, {255, 255, 255, 255});
    eng::RenderTexture* picture = eng::RenderTexture::create(32, 32);
    ASSERT_NE(picture, nullptr);
    eng::Sprite* tile = eng::Sprite::create("tile.png");
    tile->setPosition(8, 8);
    renderer.beginFrame();
    renderer.drawSolidRect(eng::AffineTransform::identity(), eng::Rect(0, 0, 320, 240), {0, 255, 0, 255});
    picture->beginWithClear(0, 0, 0, 1);
    picture->drawNode(tile);
    picture->end();
    // This is read before endFrame: once the picture has ended, the renderer must be back on the
    // screen. Had the clear or the tile gone there instead, this pixel would be black or white.
    EXPECT_TRUE(shows(8, 8, {0, 255, 0, 255})) << "the screen keeps its green";
    renderer.endFrame();
}

TEST_F(RenderTextureTest, without_a_renderer_nothing_is_drawn_and_that_is_said_once)
{
    writePicture("tile.png", 16, 16, {255, 255, 255, 255}, {255, 255, 255, 255});
    eng::RenderTexture* picture = eng::RenderTexture::create(32, 32);
    ASSERT_NE(picture, nullptr);
    // The renderer goes only after the picture exists, so creation succeeds and just the drawing
    // calls lack one.
    eng::Director::shared().setRenderer(nullptr);
    testsupport::LogCapture captured;
    picture->clear(1, 0, 0, 1);
    picture->begin();
    picture->drawNode(eng::Sprite::create("tile.png"));
    picture->end();
    const std::string said = captured.text();
    EXPECT_NE(said.find("without a renderer"), std::string::npos) << said;
    // The only newline is the last character, so the calls from clear to end produced one line
    // between them.
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "once: " << said;
    EXPECT_FALSE(picture->isDrawing());
}

TEST_F(RenderTextureTest, comes_back_in_a_new_gl_context_drawn_again_by_its_owner)
{
    // What a phone or a browser does after a lost context: a new one, everything made again.
    writePicture("tile.png", 16, 16, {255, 255, 255, 255}, {255, 255, 255, 255});
    // Both pictures start out alike; only this one gets a restorer, so any later difference
    // between them is due to it.
    eng::RenderTexture* redrawn = pictureWithTopLeftTile();
    eng::RenderTexture* left = pictureWithTopLeftTile();
    ASSERT_NE(redrawn, nullptr);
    ASSERT_NE(left, nullptr);
    redrawn->setPosition(100, 100);
    left->setPosition(100, 100);
    int restored = 0;
    // The restorer only draws; it calls no begin or end of its own. It leaves out the tint too, so
    // the checks below compare the place of the ink, not its colour.
    redrawn->setContentRestorer([redrawn, &restored] {
        ++restored;
        eng::Sprite* tile = eng::Sprite::create("tile.png");
        tile->setAnchorPoint(eng::Point(0, 1));
        tile->setPosition(0, 64);
        redrawn->drawNode(tile);
    });
    sdl::GlSurface::Options options;
    options.width = testgl::kWidth;
    options.height = testgl::kHeight;
    options.hidden = true;
    std::unique_ptr<sdl::GlSurface> second = sdl::GlSurface::open(options); // its context is current
    ASSERT_NE(second, nullptr);
    // The order matters: the GL functions are loaded for the current context first, then the
    // textures are made again, and only then the pictures, because a restorer draws with those
    // textures.
    const auto everythingAgain = [] {
        eng::GlContext::attach(sdl::GlSurface::glLoader());
        eng::TextureCache::shared().reloadAllTextures();
        return eng::RenderTexture::restoreAll();
    };

    // The result is 0 although the other picture comes back empty, so a missing restorer does not
    // count in it.
    EXPECT_EQ(everythingAgain(), 0);
    EXPECT_EQ(restored, 1);
    EXPECT_FALSE(redrawn->contentLost());
    drawFrame(redrawn);
    EXPECT_EQ(inkBox(), eng::Rect(68, 116, 16, 16)) << "the owner's picture, in the new context";
    EXPECT_TRUE(left->contentLost());
    drawFrame(left);
    EXPECT_EQ(inkBox(), eng::Rect()) << "no pixels are kept: without a restorer it comes back empty";

    // The fixture's own context is current again before the second is destroyed. That is another
    // change of context, so everything is made once more and the restorer runs a second time.
    testgl::surface()->makeCurrent();
    second.reset();
    EXPECT_EQ(everythingAgain(), 0);
    EXPECT_EQ(restored, 2);
}

TEST_F(RenderTextureTest, impossible_sizes_give_null)
{
    testsupport::LogCapture captured;
    EXPECT_EQ(eng::RenderTexture::create(0, 10), nullptr);
    EXPECT_EQ(eng::RenderTexture::create(1 << 16, 10), nullptr);
    ASSERT_EQ(captured.lines().size(), 2u) << captured.text();
    EXPECT_EQ(captured.lines()[0], "tessarix: error: cannot create a texture of 0x10 pixels");
    // Searching backwards from position 0 can match only at the start, so this checks the
    // beginning of the message and leaves the rest open.
    EXPECT_EQ(captured.lines()[1].rfind("tessarix: error: a texture of 65536x", 0), 0u) << captured.lines()[1];
}

} // namespace
