/*
 * Draws single sprites on a black screen and probes pixels to check tint, opacity, placement,
 * texture rectangles, flips and blending. Most tests write a small picture, load it by name, set
 * the properties and draw one frame; the rectangle test builds its texture in memory instead.
 * Probes sit a few pixels inside or outside an expected edge, so they tell a misplaced picture
 * from a correct one without depending on the edge itself. The last test covers loading failures
 * of sprites, batches and labels.
 */
#include "engine/nodes/Sprite.h"

#include <fstream>

#include "DrawFixture.h"
#include "TestFont.h"
#include "engine/gfx/Texture2D.h"
#include "engine/nodes/LabelBitmap.h"
#include "engine/nodes/SpriteBatch.h"
#include "support/LogCapture.h"

namespace {

using eng::Point;
using eng::RgbaColor;
using eng::RgbColor;

using SpriteTest = DrawFixture;

const RgbaColor kRed{255, 0, 0, 255};
const RgbaColor kBlue{0, 0, 255, 255};
const RgbaColor kBlack{0, 0, 0, 255};

TEST_F(SpriteTest, colour_and_opacity_tint_the_texture)
{
    writePicture("white.png", 20, 20, {255, 255, 255, 255}, {255, 255, 255, 255});
    struct Case {
        RgbColor color;
        std::uint8_t opacity;
        RgbaColor expected;
    };
    // The texture is white, so the tint comes through unchanged and opacity then scales it against
    // black: blue 255 at opacity 128 gives 128.
    const Case cases[] = {
        {{255, 255, 255}, 255, {255, 255, 255, 255}},
        {{255, 128, 0}, 255, {255, 128, 0, 255}},
        {{0, 0, 255}, 128, {0, 0, 128, 255}},
        {{255, 255, 255}, 0, {0, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        eng::Sprite* sprite = eng::Sprite::create("white.png");
        ASSERT_NE(sprite, nullptr);
        sprite->setPosition(100, 100);
        sprite->setColor(c.color);
        sprite->setOpacity(c.opacity);
        drawFrame(sprite);
        EXPECT_TRUE(shows(100, 100, c.expected));
    }
}

TEST_F(SpriteTest, anchor_scale_and_rotation_place_the_picture)
{
    writePicture("bar.png", 20, 10, kRed, kBlue); // red left half, blue right half
    eng::Sprite* sprite = eng::Sprite::create("bar.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->contentSize(), eng::Size(20, 10));
    EXPECT_EQ(sprite->anchorPoint(), Point(0.5f, 0.5f));

    sprite->setPosition(50, 50); // centre: covers 40..60 x 45..55
    drawFrame(sprite);
    EXPECT_TRUE(shows(42, 47, kRed));
    EXPECT_TRUE(shows(58, 53, kBlue));
    // Two pixels left of the picture's edge at 40; the next probe is two above its top at 55.
    EXPECT_TRUE(shows(38, 50, kBlack));
    EXPECT_TRUE(shows(50, 57, kBlack));

    sprite->setScale(2.0f); // 30..70 x 40..60
    drawFrame(sprite);
    EXPECT_TRUE(shows(32, 42, kRed));
    EXPECT_TRUE(shows(68, 58, kBlue));

    sprite->setScale(1.0f);
    sprite->setRotation(90.0f); // clockwise: the red (left) half ends on top
    // The turned bar covers 45..55 x 40..60, so its halves meet at y 50 and the probes lie 8 above
    // and below that.
    drawFrame(sprite);
    EXPECT_TRUE(shows(50, 58, kRed));
    EXPECT_TRUE(shows(50, 42, kBlue));
}

TEST_F(SpriteTest, texture_rectangle_and_flips_choose_what_shows)
{
    // Top half green, bottom half red, so the vertical flip shows too.
    eng::Image image(20, 20);
    // Row 0 is the top of the image. Blue is added in the right half, giving four distinct
    // quarters: green, cyan, red and magenta.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            std::uint8_t* p = image.pixel(x, y);
            p[0] = y < 10 ? 0 : 255;
            p[1] = y < 10 ? 255 : 0;
            p[2] = x < 10 ? 0 : 255;
            p[3] = 255;
        }
    // The test holds its own reference to the texture and gives it up with release() at the end,
    // after the last draw.
    auto* texture = new eng::Texture2D();
    ASSERT_TRUE(texture->init(image));

    eng::Sprite* cell = eng::Sprite::createWithTexture(texture, eng::Rect(10, 0, 10, 10)); // top-right: cyan
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->contentSize(), eng::Size(10, 10));
    cell->setPosition(100, 100);
    drawFrame(cell);
    EXPECT_TRUE(shows(100, 100, {0, 255, 255, 255}));

    eng::Sprite* whole = eng::Sprite::createWithTexture(texture);
    whole->setPosition(100, 100); // 90..110 x 90..110
    drawFrame(whole);
    // Three pixels in from the left and top edges, inside the green quarter.
    EXPECT_TRUE(shows(93, 107, {0, 255, 0, 255})) << "picture top-left on screen top-left";
    whole->setFlipX(true);
    whole->setFlipY(true);
    drawFrame(whole);
    // The bottom-right quarter is red plus blue. One flip alone would show cyan or red here, so
    // both must work.
    EXPECT_TRUE(shows(93, 107, {255, 0, 255, 255})) << "both flips show the bottom-right corner there";
    texture->release();
}

TEST_F(SpriteTest, blend_function_is_used)
{
    writePicture("grey.png", 8, 8, {100, 100, 100, 255}, {100, 100, 100, 255});
    eng::Sprite* under = eng::Sprite::create("grey.png");
    eng::Sprite* over = eng::Sprite::create("grey.png");
    ASSERT_TRUE(under && over);
    under->setPosition(50, 50);
    over->setPosition(4, 4); // same place, as its child (child space starts at the parent's corner)
    // Both pictures are opaque, so ordinary blending would leave 100; adding gives 100 + 100 =
    // 200.
    over->setBlendFunc(eng::BlendFunc::additive());
    under->addChild(over);
    drawFrame(under);
    EXPECT_TRUE(shows(50, 50, {200, 200, 200, 255}));
}

TEST_F(SpriteTest, missing_pictures_and_fonts_give_null_without_a_crash)
{
    testfont::write(dir); // a font whose page exists
    // The font file itself can be opened, but the page picture it names does not exist, so loading
    // fails one step later than with a missing font.
    std::ofstream(dir + "/nopage.fnt") << "common lineHeight=10\npage id=0 file=\"gone.png\"\n"
                                          "char id=65 x=0 y=0 width=1 height=1 xadvance=1\n";
    testsupport::LogCapture captured;
    EXPECT_EQ(eng::Sprite::create("nope.png"), nullptr);
    EXPECT_EQ(eng::Sprite::create("nope.png", eng::Rect(0, 0, 1, 1)), nullptr);
    EXPECT_EQ(eng::Sprite::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(eng::SpriteBatch::create("nope.png"), nullptr);
    EXPECT_EQ(eng::LabelBitmap::create("A", "nope.fnt"), nullptr);
    EXPECT_EQ(eng::LabelBitmap::create("A", "nopage.fnt"), nullptr);
    const std::string said = captured.text();
    // Each message has to name the file that is really missing: for nopage.fnt that is gone.png,
    // not the font.
    for (const char* named : {"nope.png", "nope.fnt", "gone.png"})
        EXPECT_NE(said.find(named), std::string::npos) << named << " not named in: " << said;
}

} // namespace
