/*
 * Parses BMFont text descriptions from string literals and checks the values read, the faults
 * refused and the rounding of fractions, then loads such files through the font cache. A parse
 * either fails with an error text and leaves no glyphs, or succeeds with at most one warning,
 * after which glyphs and kerning are looked up by character code. The cache test works on
 * process-wide objects, so it sets the asset root first and at the end empties the cache and
 * clears the root again.
 */
#include "engine/gfx/BMFont.h"
#include "engine/gfx/FontCache.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

#include "OffscreenGl.h"
#include "engine/files/FileUtils.h"
#include "support/LogCapture.h"

namespace {

// A well-formed sample with Windows line ends, two pages and glyphs on both. The counts have to
// match the lines that follow, 3 chars and 1 kerning, or parse() refuses the text; change them
// together.
const char* const kFont =
    "info face=\"Test Sans\" size=16 bold=0 italic=0 charset=\"\" unicode=1 padding=0,0,0,0 spacing=1,1\r\n"
    "common lineHeight=18 base=14 scaleW=64 scaleH=32 pages=2 packed=0\r\n"
    "page id=0 file=\"test_0.png\"\r\n"
    "page id=1 file=\"test_1.png\"\r\n"
    "chars count=3\r\n"
    "char id=65   x=1 y=2 width=10 height=12 xoffset=-1 yoffset=3 xadvance=11 page=0 chnl=15\r\n"
    "char id=32   x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0 chnl=15\r\n"
    "char id=233  x=20 y=0 width=8 height=14 xoffset=0 yoffset=1 xadvance=9 page=1 chnl=15\r\n"
    "kernings count=1\r\n"
    "kerning first=65 second=233 amount=-2\r\n";

TEST(BMFont, reads_info_common_pages_glyphs_and_kerning)
{
    eng::BMFont font;
    std::string error;
    ASSERT_TRUE(font.parse(kFont, error)) << error;
    EXPECT_EQ(font.face(), "Test Sans");
    EXPECT_EQ(font.size(), 16);
    EXPECT_EQ(font.lineHeight(), 18);
    EXPECT_EQ(font.base(), 14);
    EXPECT_EQ(font.scaleW(), 64);
    EXPECT_EQ(font.scaleH(), 32);
    EXPECT_EQ(font.pages(), (std::vector<std::string>{"test_0.png", "test_1.png"}));

    const eng::BMFont::Glyph* a = font.glyph('A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->rect, eng::Rect(1, 2, 10, 12));
    EXPECT_EQ(a->xOffset, -1);
    EXPECT_EQ(a->yOffset, 3);
    EXPECT_EQ(a->xAdvance, 11);
    // A code beyond ASCII, and the one glyph on the second page, so a page number that was ignored
    // would show here.
    const eng::BMFont::Glyph* e = font.glyph(233);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->page, 1);
    // A character the font lacks gives null, so callers have to check before using the result.
    EXPECT_EQ(font.glyph('B'), nullptr);

    EXPECT_EQ(font.kerning('A', 233), -2);
    EXPECT_EQ(font.kerning(233, 'A'), 0) << "kerning pairs are ordered";
}

TEST(BMFont, malformed_files_are_refused_with_the_line_and_fault)
{
    struct Case {
        const char* text;
        const char* expected; // part of the error
    };
    const Case cases[] = {
        {"", "no common line"},
        {"common lineHeight=10 base=8\n", "no page line"},
        {"common base=8\npage id=0 file=\"a.png\"\n", "line 1: the common line has no lineHeight"},
        {"common lineHeight=0\npage id=0 file=\"a.png\"\n", "lineHeight must be positive"},
        {"common lineHeight=10\npage id=0 file=\"a.png\"\nchar id=65 x=1 y=1 width=abc height=2 xadvance=3\n",
         "line 3: width=abc is not a whole number"},
        {"common lineHeight=10\npage id=0 file=\"a.png\"\nchar id=65 x=1 y=1 width=2 height=2\n",
         "line 3: the char line has no xadvance"},
        {"common lineHeight=10\npage id=0 file=\"a.png\"\nchar id=65 x=1 y=1 width=-2 height=2 xadvance=3\n",
         "negative"},
        {"common lineHeight=10\npage id=0 file=\"a.png\"\nchar id=65 x=0 y=0 width=2 height=2 xadvance=3 page=1\n",
         "line 3: the glyph is on page 1"},
        {"common lineHeight=10\npage id=1 file=\"b.png\"\n", "page 0 is missing"},
        {"common lineHeight=10\npage id=0 file=\"\"\n", "names no file"},
        {"common lineHeight=99999999999\npage id=0 file=\"a.png\"\n", "is not a whole number"},
        {"common lineHeight=10\npage id=0 file=\"a.png\"\nchar id=65 x=1e400 y=0 width=2 height=2 xadvance=3\n",
         "x=1e400 is not a whole number"},
        // Cut short after the chars line, or glyphs lost: drawn, it would show nothing at all.
        {"common lineHeight=10\npage id=0 file=\"a.png\"\nchars count=2\n", "no glyphs"},
        {"common lineHeight=10\npage id=0 file=\"a.png\"\n", "no glyphs"},
        {"common lineHeight=10\npage id=0 file=\"a.png\"\nchars count=2\n"
         "char id=65 x=0 y=0 width=2 height=2 xadvance=3\n",
         "the chars line counts 2 glyphs but the file has 1; it may be cut short"},
        {"common lineHeight=10\npage id=0 file=\"a.png\"\nchars count=0\n"
         "char id=65 x=0 y=0 width=2 height=2 xadvance=3\n",
         "counts 0 glyphs but the file has 1"},
        // The same for the kerning pairs: cut after their count, the spacing goes wrong unseen.
        {"common lineHeight=10\npage id=0 file=\"a.png\"\nchar id=65 x=0 y=0 width=2 height=2 xadvance=3\n"
         "kernings count=143\n",
         "the kernings line counts 143 pairs but the file has 0; it may be cut short"},
        {"common lineHeight=10\npage id=0 file=\"a.png\"\nchar id=65 x=0 y=0 width=2 height=2 xadvance=3\n"
         "kernings count=1\nkerning first=65 second=65 amount=1\nkerning first=65 second=66 amount=1\n",
         "counts 1 pairs but the file has 2"},
        // Ids, pages and counts name things; no float rounds to one of them.
        {"common lineHeight=10\npage id=0 file=\"a.png\"\nchar id=65 x=0 y=0 width=2 height=2 xadvance=3 page=0.6\n",
         "line 3: page=0.6 is not a whole number"},
        {"common lineHeight=10\npage id=0.5 file=\"a.png\"\n", "line 2: id=0.5 is not a whole number"},
        {"common lineHeight=10\npage id=0 file=\"a.png\"\nchar id=65.2 x=0 y=0 width=2 height=2 xadvance=3\n",
         "line 3: id=65.2 is not a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new font for each row, so the glyph count below speaks for this text alone.
        eng::BMFont font;
        std::string error;
        EXPECT_FALSE(font.parse(c.text, error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_EQ(font.glyphCount(), 0u) << "a refused file leaves no half-read font";
    }
}

// Another widespread exporter writes every number as a float.
TEST(BMFont, float_numbers_are_whole_when_they_can_be_and_rounded_with_one_warning)
{
    const std::string header = "common lineHeight=18.0 base=14.0 scaleW=64 scaleH=32\npage id=0 file=\"a.png\"\n";
    eng::BMFont font;
    std::string error;
    ASSERT_TRUE(font.parse(header +
                               "char id=65.0 x=1.0 y=2 width=10.0 height=12 xoffset=0.0 yoffset=-2.0 xadvance=11.0 "
                               "page=0.0\n",
                           error))
        << error;
    EXPECT_EQ(font.warning(), "") << "a zero fraction is no reason to warn";
    EXPECT_EQ(font.lineHeight(), 18);
    const eng::BMFont::Glyph* a = font.glyph('A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->rect, eng::Rect(1, 2, 10, 12));
    EXPECT_EQ(a->yOffset, -2);
    EXPECT_EQ(a->xAdvance, 11);

    // Parsed into the same font: the new text replaces the glyph values and the empty warning of
    // the first parse.
    ASSERT_TRUE(font.parse(header + "char id=65 x=0 y=0 width=2 height=2 xoffset=0.4 yoffset=-1.6 xadvance=10.5\n"
                                    "char id=66 x=0 y=0 width=2 height=2 xoffset=0.7 xadvance=3\n",
                           error))
        << error;
    // Rounding goes to the nearest whole number: 0.4 to 0, -1.6 to -2, 0.7 to 1, and the half in
    // 10.5 up to 11.
    EXPECT_EQ(font.glyph('A')->xOffset, 0);
    EXPECT_EQ(font.glyph('A')->yOffset, -2);
    EXPECT_EQ(font.glyph('A')->xAdvance, 11);
    // The line for B has no yoffset and is still accepted, unlike a char line without xadvance.
    EXPECT_EQ(font.glyph('B')->xOffset, 1);
    // Four values are fractional, but only the first one met is named.
    EXPECT_EQ(font.warning(),
              "line 3: xoffset=0.4 is not a whole number of pixels; it and any others like it are rounded");
}

TEST(BMFont, unknown_tags_and_keys_are_skipped)
{
    eng::BMFont font;
    std::string error;
    // The unknown tag even comes before the common line, and the unknown keys sit beside known
    // ones. The text has no chars line either: the count is checked only where it is given.
    ASSERT_TRUE(font.parse("future stuff=1\ncommon lineHeight=7 novel=\"x y\"\npage id=0 file=\"f 0.png\"\n"
                           "char id=65 x=0 y=0 width=1 height=1 xadvance=1 future=2\n",
                           error))
        << error;
    EXPECT_EQ(font.lineHeight(), 7);
    EXPECT_EQ(font.base(), 7) << "base defaults to the line height";
    // The space inside the quotes belongs to the value and does not end it.
    EXPECT_EQ(font.pages()[0], "f 0.png");
}

TEST(FontCache, loads_once_and_names_the_file_it_cannot_use)
{
    const std::string dir = testgl::scratchDir("fonts");
    eng::FileUtils::shared().setAssetRoot(dir);
    // The temporary stream is closed at the end of the statement, so the cache finds the whole
    // file on disk.
    std::ofstream(dir + "/good.fnt") << kFont;
    // A lineHeight that is no number makes the parser refuse the file, whereas the missing one
    // cannot be read and the huge one is over the size limit: three ways to fail that have to end
    // alike.
    std::ofstream(dir + "/bad.fnt") << "common lineHeight=zero\n";

    const auto good = eng::FontCache::shared().fontForFile("good.fnt");
    ASSERT_NE(good, nullptr);
    // Comparing the pointers shows that the second request gets the same font object and not an
    // equal copy.
    EXPECT_EQ(eng::FontCache::shared().fontForFile("good.fnt"), good);

    // Sparse: a font's name on a 2 GB file takes no disk and, refused by its size, no memory.
    std::ofstream(dir + "/huge.fnt").close();
    ASSERT_EQ(truncate((dir + "/huge.fnt").c_str(), 2LL << 30), 0);
    for (const char* path : {"bad.fnt", "missing.fnt", "huge.fnt"}) {
        // A new capture for each path, so the text holds the messages for that file alone.
        testsupport::LogCapture captured;
        // Every label that uses a broken font asks for it; the log names it once.
        for (int use = 0; use < 3; ++use)
            EXPECT_EQ(eng::FontCache::shared().fontForFile(path), nullptr);
        const std::string said = captured.text();
        EXPECT_NE(said.find(path), std::string::npos) << said;
        // The first newline is also the last character, so three requests wrote exactly one line.
        EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
    }
    // Read once: put right later in the run, the refused file stays refused until removeAll().
    std::ofstream(dir + "/bad.fnt") << kFont;
    EXPECT_EQ(eng::FontCache::shared().fontForFile("bad.fnt"), nullptr);
    {
        // The refusal was logged in the loop above, so asking again has to stay silent as well as
        // fail.
        testsupport::LogCapture captured;
        EXPECT_EQ(eng::FontCache::shared().fontForFile("huge.fnt"), nullptr);
        EXPECT_EQ(captured.text(), "");
    }
    // The cache remembers fonts and refusals by name, so without this a later test using the same
    // names would get the results from this folder.
    eng::FontCache::shared().removeAll();
    eng::FileUtils::shared().setAssetRoot("");

    // A page's file name is taken relative to the folder of its font, so the part up to the last
    // slash is put before it; a font path without a slash leaves the name as it is.
    EXPECT_EQ(eng::FontCache::pagePath("fonts_60px/monstro20.fnt", "monstro20_0.png"), "fonts_60px/monstro20_0.png");
    EXPECT_EQ(eng::FontCache::pagePath("plain.fnt", "plain_0.png"), "plain_0.png");
}

} // namespace
