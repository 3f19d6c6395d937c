// Every bitmap font of the three sets is a well-formed BMFont text file at the size in its
// name, with a glyph for every printable ASCII character that lies inside its page picture.
#include "AssetFiles.h"
#include "app/ResourcePath40px.h"
#include "app/ResourcePath60px.h"
#include "app/ResourcePath90px.h"
#include "engine/gfx/BMFont.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

using assettest::assetPath;

namespace {

// One line of a BMFont text file: its tag and its key=value pairs (quotes removed).
struct Line {
    // A key that is absent reads as -1, which fails the equality and lower-bound checks in the
    // test below, so a missing field shows up as a wrong number. A value that is present must
    // start with a number, because std::stoi throws on other text.
    std::string tag;
    std::map<std::string, std::string> values;
    int num(const std::string& key) const
    {
        auto it = values.find(key);
        return it == values.end() ? -1 : std::stoi(it->second);
    }
};

// The key=value pairs of one line; a value in double quotes may hold spaces.
std::map<std::string, std::string> pairsOf(const std::string& text)
{
    // The scan goes from one '=' to the next: the letters just before it are the key, the text
    // after it the value. In "char id=65 x=10" the first '=' is at 7, the key starts at 5 and the
    // value ends at the space at 10, which stores id -> "65".
    std::map<std::string, std::string> values;
    std::size_t at = 0;
    while ((at = text.find('=', at)) != std::string::npos) {
        std::size_t keyStart = at;
        while (keyStart > 0 && std::isalpha(static_cast<unsigned char>(text[keyStart - 1])))
            --keyStart;
        const std::string key = text.substr(keyStart, at - keyStart);
        const std::size_t valueStart = at + 1;
        const bool quoted = valueStart < text.size() && text[valueStart] == '"';
        // A quoted value runs to its closing quote, an unquoted one to the next blank. The
        // carriage return counts as a blank, so a file with CRLF line ends does not leave one
        // stuck to the last value.
        std::size_t valueEnd = quoted ? text.find('"', valueStart + 1) : text.find_first_of(" \t\r", valueStart);
        // The last value on a line has no blank after it, and an unclosed quote has no end; both
        // then take the rest of the text.
        if (valueEnd == std::string::npos)
            valueEnd = text.size();
        if (!key.empty())
            values[key] = quoted ? text.substr(valueStart + 1, valueEnd - valueStart - 1)
                                 : text.substr(valueStart, valueEnd - valueStart);
        // Resuming after the value keeps an '=' inside quotes from being read as a new pair. With
        // an unclosed quote this lands one past the end, where find returns npos and the loop
        // stops.
        at = quoted ? valueEnd + 1 : valueEnd;
    }
    return values;
}

// The pixel size in a font file's name, "...monstro24.fnt" -> 24; -1 when the name has none.
int sizeInName(const std::string& path)
{
    // Searching from the right picks the file name even if a folder on the way has the same word
    // in it.
    const std::size_t at = path.rfind("monstro");
    int size = -1;
    char tail[8] = {};
    // Both fields must match: "monstro24.fnt" gives size 24 and tail ".fnt", while a longer ending
    // such as ".fnt2" is refused by the comparison. The width 7 leaves room in tail for the
    // closing zero.
    if (at == std::string::npos || std::sscanf(path.c_str() + at, "monstro%d%7s", &size, tail) != 2 ||
        std::string(tail) != ".fnt")
        return -1;
    return size;
}

// A file that cannot be opened gives an empty vector, just like an empty file, and the test
// reports both with one message. A blank line still adds an entry, with an empty tag.
std::vector<Line> readFont(const std::string& path)
{
    std::vector<Line> lines;
    std::ifstream in(path);
    std::string text;
    while (std::getline(in, text)) {
        std::istringstream words(text);
        Line line;
        words >> line.tag;
        line.values = pairsOf(text);
        lines.push_back(line);
    }
    return lines;
}

// The fonts are gathered for a small and a large window, and the set drops paths that come up more
// than once. The names are copied into strings, so they do not depend on the resource objects,
// which end with each pass of the loop.
std::set<std::string> everyFont()
{
    std::set<std::string> fonts;
    for (eng::Size w : {eng::Size{480, 320}, eng::Size{1280, 720}}) {
        ResourcePath90px a(w);
        ResourcePath60px b(w);
        ResourcePath40px c(w);
        for (const ResourcePath* s : {static_cast<const ResourcePath*>(&a), static_cast<const ResourcePath*>(&b),
                                      static_cast<const ResourcePath*>(&c)})
            for (const char* f : {s->fontSmall, s->fontMedium, s->fontLarge})
                fonts.insert(f);
    }
    return fonts;
}

} // namespace

TEST(BitmapFontFiles, every_font_parses_and_covers_printable_ascii)
{
    IMG_Init(IMG_INIT_PNG);
    for (const std::string& rel : everyFont()) {
        SCOPED_TRACE(rel);
        std::vector<Line> lines = readFont(assetPath(rel));
        ASSERT_FALSE(lines.empty()) << "missing or empty";
        // Both maps point into lines, so that vector must not change from here on. emplace keeps
        // the first line of a tag, while a repeated char id replaces the earlier entry.
        std::map<std::string, const Line*> first;
        std::map<int, const Line*> chars;
        for (const Line& l : lines) {
            first.emplace(l.tag, &l);
            if (l.tag == "char")
                chars[l.num("id")] = &l;
        }
        // Once these four tags are known to exist, the first[...] lookups below cannot insert a
        // null pointer and follow it.
        for (const char* tag : {"info", "common", "page", "chars"})
            ASSERT_TRUE(first.count(tag)) << tag;

        const int size = sizeInName(rel);
        ASSERT_GT(size, 0) << "no pixel size in the name";
        EXPECT_EQ(first["info"]->num("size"), size);
        const Line& common = *first["common"];
        EXPECT_GE(common.num("lineHeight"), size);
        EXPECT_GT(common.num("base"), 0);
        EXPECT_LE(common.num("base"), common.num("lineHeight"));
        EXPECT_EQ(common.num("pages"), 1);

        // The page picture sits beside the font file and has the size the file states.
        std::string pageFile = first["page"]->values.at("file");
        std::string folder = std::filesystem::path(rel).parent_path().string();
        assettest::Picture page = assettest::loadPicture(assetPath(folder + "/" + pageFile));
        ASSERT_TRUE(page.ok()) << pageFile;
        EXPECT_EQ(page.width, common.num("scaleW"));
        EXPECT_EQ(page.height, common.num("scaleH"));

        // The map holds distinct ids, so a file that lists the same id twice and counts both lines
        // fails here.
        EXPECT_EQ(first["chars"]->num("count"), static_cast<int>(chars.size()));
        // The engine's own reader takes the file as it stands.
        std::ifstream in(assetPath(rel));
        // The extra parentheses around the first iterator make this a variable; without them the
        // line would declare a function.
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        eng::BMFont engineFont;
        std::string error;
        ASSERT_TRUE(engineFont.parse(text, error)) << error;
        EXPECT_EQ(engineFont.lineHeight(), common.num("lineHeight"));
        EXPECT_EQ(engineFont.base(), common.num("base"));
        // This has to stop the test on failure, since the next line reads element 0.
        ASSERT_EQ(engineFont.pages().size(), 1u);
        EXPECT_EQ(engineFont.pages()[0], pageFile);

        // Each of the 95 codes is looked up twice: in the engine's parsed font and in the lines
        // read here. The pixel checks use the latter.
        for (int code = 32; code <= 126; ++code) {
            ASSERT_NE(engineFont.glyph(code), nullptr) << "the engine finds no glyph for " << code;
            ASSERT_TRUE(chars.count(code)) << "no glyph for '" << static_cast<char>(code) << "'";
            const Line& c = *chars[code];
            EXPECT_GT(c.num("xadvance"), 0) << code;
            EXPECT_GE(c.num("x"), 0);
            EXPECT_GE(c.num("y"), 0);
            // The right and bottom edges are exclusive, so a glyph at x 250 with width 6 still
            // fits a page 256 wide.
            EXPECT_LE(c.num("x") + c.num("width"), page.width) << code;
            EXPECT_LE(c.num("y") + c.num("height"), page.height) << code;
            if (code == ' ')
                continue;
            // A visible glyph has ink where it says it is.
            float ink = 0;
            // The strongest alpha in the glyph's box decides, so one nearly opaque pixel is
            // enough. A box of zero width or height leaves ink at 0 and fails.
            for (int y = c.num("y"); y < c.num("y") + c.num("height"); ++y)
                for (int x = c.num("x"); x < c.num("x") + c.num("width"); ++x)
                    ink = std::max(ink, page.alpha(x, y));
            EXPECT_GT(ink, 0.9f) << "glyph '" << static_cast<char>(code) << "' is blank";
        }
    }
}
