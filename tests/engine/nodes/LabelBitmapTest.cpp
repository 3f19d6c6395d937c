/*
 * Measures and draws bitmap font labels: their size, the place of their glyphs, tint, alignment,
 * font pages and text decoding. A test creates a label from a font file in the scratch directory,
 * then either reads its content size or draws one frame and compares pixels. The font file has to
 * be written before the label is created. Tests that need other metrics write their own font
 * beside the standard one and borrow its picture, tiny_0.png.
 */
#include "engine/nodes/LabelBitmap.h"

#include "DrawFixture.h"
#include "TestFont.h"
#include "support/LogCapture.h"

namespace {

using eng::LabelBitmap;
using eng::Size;

class LabelBitmapTest : public DrawFixture {
protected:
    void SetUp() override
    {
        DrawFixture::SetUp();
        // The base has to run first: it makes the scratch directory and sets it as the asset root
        // from which "tiny.fnt" is found.
        testfont::write(dir);
    }
};

TEST_F(LabelBitmapTest, content_size_comes_from_the_glyphs)
{
    struct Case {
        const char* text;
        Size size;
    };
    // Each line adds 14 to the height even when it is empty, so "" is 14 high and "\n" is 28. The
    // width is that of the widest line: "A\nAB" gives max(8, 13) = 13. In "A B" the letters take 8
    // + 6, which leaves 4 for the space.
    const Case cases[] = {
        {"A", {8, 14}}, // the advance is wider than the picture
        {"AB", {13, 14}}, // 8 - 1 (kerning) + 6
        {"BA", {14, 14}}, // no kerning that way round
        {":", {4, 14}},      {"A B", {18, 14}}, // a space has an advance but no picture
        {"A\nAB", {13, 28}}, // the widest line; one line height per line
        {"", {0, 14}},       {"\n", {0, 28}},
    };
    for (const Case& c : cases) {
        LabelBitmap* label = LabelBitmap::create(c.text, "tiny.fnt");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->contentSize(), c.size)
            << '"' << c.text << "\" is " << label->contentSize().width << "x" << label->contentSize().height;
    }
}

TEST_F(LabelBitmapTest, glyph_wider_than_its_advance_extends_the_width)
{
    // The two advances add up to only 6, so a width summed from advances would fall 4 short of the
    // ink. The stream is a temporary that closes at the end of the statement, which leaves the
    // file complete before the label reads it.
    std::ofstream(dir + "/wide.fnt") << "common lineHeight=10\npage id=0 file=\"tiny_0.png\"\n"
                                     << "char id=87 x=0 y=0 width=6 height=10 xoffset=1 xadvance=3\n";
    LabelBitmap* label = LabelBitmap::create("WW", "wide.fnt");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->contentSize(), Size(10, 10)) << "second W ends at 3 + 1 + 6";
}

TEST_F(LabelBitmapTest, drawn_where_its_content_size_says)
{
    LabelBitmap* label = LabelBitmap::create("AB", "tiny.fnt");
    ASSERT_NE(label, nullptr);
    // With the anchor at the bottom-left corner, the position is the corner of the content and
    // glyph offsets add straight onto it.
    label->setAnchorPoint(eng::Point(0, 0));
    label->setPosition(100, 100);
    drawFrame(label);
    // A from x 100 to 105, B from 108 to 111; both 10 high, 2 below the line's top at 114.
    EXPECT_EQ(inkBox(), eng::Rect(100, 102, 12, 10));
    EXPECT_TRUE(shows(103, 107, {255, 255, 255, 255}));
    // Kerning puts B's pen at 100 + 8 - 1 = 107, and its picture begins one pixel further right,
    // so this column stays black.
    EXPECT_TRUE(shows(107, 107, {0, 0, 0, 255})) << "between the glyphs";

    label->setAnchorPoint(eng::Point(0.5f, 0.5f));
    label->setPosition(160, 120); // content 13x14 centred: corner at (153.5, 113)
    // The text changes after the label is placed, so its corner has to be worked out again from
    // the new size. The ink starts 2 above that corner: 113 + 2 = 115.
    label->setString("A"); // content 8x14: corner at (156, 113)
    drawFrame(label);
    EXPECT_EQ(inkBox(), eng::Rect(156, 115, 6, 10));
}

TEST_F(LabelBitmapTest, colour_and_opacity_tint_every_glyph)
{
    LabelBitmap* label = LabelBitmap::create("AA", "tiny.fnt");
    ASSERT_NE(label, nullptr);
    label->setAnchorPoint(eng::Point(0, 0));
    label->setPosition(10, 10);
    label->setColor({255, 128, 0});
    drawFrame(label);
    // Each A is 6 wide and advances by 8, so they cover x 10 to 15, 18 to 23 and, once there is a
    // third, 26 to 31. The probes at 12, 20 and 28 fall inside one glyph each.
    EXPECT_TRUE(shows(12, 15, {255, 128, 0, 255}));
    EXPECT_TRUE(shows(20, 15, {255, 128, 0, 255}));
    label->setOpacity(128);
    drawFrame(label);
    // Over black, opacity 128 leaves 128/255 of each channel: 255 becomes 128 and 128 becomes 64.
    EXPECT_TRUE(shows(20, 15, {128, 64, 0, 255}));
    label->setString("AAA"); // new glyphs take the current colour
    drawFrame(label);
    EXPECT_TRUE(shows(28, 15, {128, 64, 0, 255}));
}

TEST_F(LabelBitmapTest, fixed_width_places_lines_by_alignment)
{
    // The score board's timer: "0:00" in the width of "000:00".
    LabelBitmap* widest = LabelBitmap::create("000:00", "tiny.fnt");
    ASSERT_NE(widest, nullptr);
    const float width = widest->contentSize().width;
    EXPECT_EQ(width, 39.0f);

    struct Case {
        LabelBitmap::Alignment alignment;
        float inkLeft; // "0:00" is 25 wide; its first glyph's picture starts at its pen position
    };
    // The spare width is 39 - 25 = 14. Left adds none of it to x 50, Center adds half (57) and
    // Right adds all of it (64).
    const Case cases[] = {
        {LabelBitmap::Alignment::Left, 50},
        {LabelBitmap::Alignment::Center, 57},
        {LabelBitmap::Alignment::Right, 64},
    };
    for (const Case& c : cases) {
        LabelBitmap* timer = LabelBitmap::create("0:00", "tiny.fnt", width, c.alignment);
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(timer->contentSize(), Size(39, 14));
        timer->setAnchorPoint(eng::Point(0, 0));
        timer->setPosition(50, 50);
        drawFrame(timer);
        EXPECT_EQ(inkBox().origin.x, c.inkLeft);
        testsupport::LogCapture captured;
        timer->setString("10:00"); // an unknown '1' is left out; the width stays fixed
        captured.stop();
        EXPECT_EQ(timer->contentSize(), Size(39, 14));
    }
}

TEST_F(LabelBitmapTest, glyphs_on_a_second_page_come_from_that_page)
{
    // Both glyphs below use the same rectangle on their pages, so the colour alone tells which
    // page was drawn. An R taken from the first page would come out white.
    writePicture("red.png", 16, 16, {255, 0, 0, 255}, {255, 0, 0, 255});
    std::ofstream(dir + "/two.fnt")
        << "common lineHeight=10\npage id=0 file=\"tiny_0.png\"\npage id=1 file=\"red.png\"\n"
        << "char id=65 x=0 y=0 width=6 height=10 xadvance=8 page=0\n"
        << "char id=82 x=0 y=0 width=6 height=10 xadvance=8 page=1\n";
    LabelBitmap* label = LabelBitmap::create("AR", "two.fnt");
    ASSERT_NE(label, nullptr);
    label->setAnchorPoint(eng::Point(0, 0));
    label->setPosition(10, 10);
    drawFrame(label);
    EXPECT_TRUE(shows(13, 15, {255, 255, 255, 255}));
    EXPECT_TRUE(shows(21, 15, {255, 0, 0, 255}));
    EXPECT_EQ(renderer.drawCallsLastFrame(), 2) << "one call per page";
}

TEST_F(LabelBitmapTest, missing_characters_are_left_out_and_said_once)
{
    // The capture starts before the label is created, because the first '?' is already met there.
    testsupport::LogCapture captured;
    LabelBitmap* label = LabelBitmap::create("A?A", "tiny.fnt");
    ASSERT_NE(label, nullptr);
    label->setString("?A?");
    const std::string said = captured.text();
    EXPECT_EQ(label->contentSize(), Size(8, 14));
    EXPECT_NE(said.find("U+003F"), std::string::npos) << said;
    // The first and last match are the same one, so three '?' over two texts gave a single
    // message.
    EXPECT_EQ(said.find("U+003F"), said.rfind("U+003F")) << "said once: " << said;
}

TEST_F(LabelBitmapTest, utf8_text_reaches_the_glyphs)
{
    // 233 is U+00E9, which UTF-8 writes as the bytes C3 A9, and 195 is the byte C3 taken as a
    // character. The advance of 100 makes the difference plain: two decoded characters give 2 * 7
    // = 14, while a text read byte by byte would be far wider.
    std::ofstream(dir + "/latin.fnt") << "common lineHeight=10\npage id=0 file=\"tiny_0.png\"\n"
                                      << "char id=233 x=0 y=0 width=6 height=10 xadvance=7\n"
                                      << "char id=195 x=0 y=0 width=6 height=10 xadvance=100\n";
    LabelBitmap* label = LabelBitmap::create("\xC3\xA9\xC3\xA9", "latin.fnt"); // "éé"
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->contentSize().width, 14.0f);
    label->setString("\xC3"); // a lone lead byte stands for itself
    EXPECT_EQ(label->contentSize().width, 100.0f);
}

} // namespace
