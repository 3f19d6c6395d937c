// Every bitmap font of the three sets is a well-formed BMFont text file at the size in its
// name, with a glyph for every printable ASCII character that lies inside its page picture.
#include "app/ResourcePath40px.h"
#include "app/ResourcePath60px.h"
#include "app/ResourcePath90px.h"
#include "engine/gfx/BMFont.h"
#include "tests/assets/AssetFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>

using assettest::assetPath;

namespace {

// One line of a BMFont text file: its tag and its key=value pairs (quotes removed).
struct Line {
    std::string tag;
    std::map<std::string, std::string> values;
    int num(const std::string& key) const {
        auto it = values.find(key);
        return it == values.end() ? -1 : std::stoi(it->second);
    }
};

std::vector<Line> readFont(const std::string& path) {
    std::vector<Line> lines;
    std::ifstream in(path);
    std::string text;
    const std::regex pair("([A-Za-z]+)=(\"[^\"]*\"|\\S+)");
    while (std::getline(in, text)) {
        std::istringstream words(text);
        Line line;
        words >> line.tag;
        for (std::sregex_iterator it(text.begin(), text.end(), pair), end; it != end; ++it) {
            std::string v = (*it)[2];
            if (v.size() >= 2 && v.front() == '"') v = v.substr(1, v.size() - 2);
            line.values[(*it)[1]] = v;
        }
        lines.push_back(line);
    }
    return lines;
}

std::set<std::string> everyFont() {
    std::set<std::string> fonts;
    for (eng::Size w : {eng::Size{480, 320}, eng::Size{1280, 720}}) {
        ResourcePath90px a(w);
        ResourcePath60px b(w);
        ResourcePath40px c(w);
        for (const ResourcePath* s : {static_cast<const ResourcePath*>(&a), static_cast<const ResourcePath*>(&b),
                                      static_cast<const ResourcePath*>(&c)})
            for (const char* f : {s->fontSmall, s->fontMedium, s->fontLarge}) fonts.insert(f);
    }
    return fonts;
}

} // namespace

TEST(BitmapFontFiles, every_font_parses_and_covers_printable_ascii) {
    IMG_Init(IMG_INIT_PNG);
    const std::regex sizeInName(".*monstro([0-9]+)\\.fnt");
    for (const std::string& rel : everyFont()) {
        SCOPED_TRACE(rel);
        std::vector<Line> lines = readFont(assetPath(rel));
        ASSERT_FALSE(lines.empty()) << "missing or empty";
        std::map<std::string, const Line*> first;
        std::map<int, const Line*> chars;
        for (const Line& l : lines) {
            first.emplace(l.tag, &l);
            if (l.tag == "char") chars[l.num("id")] = &l;
        }
        for (const char* tag : {"info", "common", "page", "chars"}) ASSERT_TRUE(first.count(tag)) << tag;

        std::smatch m;
        ASSERT_TRUE(std::regex_match(rel, m, sizeInName));
        EXPECT_EQ(first["info"]->num("size"), std::stoi(m[1]));
        const Line& common = *first["common"];
        EXPECT_GE(common.num("lineHeight"), std::stoi(m[1]));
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

        EXPECT_EQ(first["chars"]->num("count"), static_cast<int>(chars.size()));
        // The engine's own reader takes the file as it stands.
        std::ifstream in(assetPath(rel));
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        eng::BMFont engineFont;
        std::string error;
        ASSERT_TRUE(engineFont.parse(text, error)) << error;
        EXPECT_EQ(engineFont.lineHeight(), common.num("lineHeight"));
        EXPECT_EQ(engineFont.base(), common.num("base"));
        ASSERT_EQ(engineFont.pages().size(), 1u);
        EXPECT_EQ(engineFont.pages()[0], pageFile);

        for (int code = 32; code <= 126; ++code) {
            ASSERT_NE(engineFont.glyph(code), nullptr) << "the engine finds no glyph for " << code;
            ASSERT_TRUE(chars.count(code)) << "no glyph for '" << static_cast<char>(code) << "'";
            const Line& c = *chars[code];
            EXPECT_GT(c.num("xadvance"), 0) << code;
            EXPECT_GE(c.num("x"), 0);
            EXPECT_GE(c.num("y"), 0);
            EXPECT_LE(c.num("x") + c.num("width"), page.width) << code;
            EXPECT_LE(c.num("y") + c.num("height"), page.height) << code;
            if (code == ' ') continue;
            // A visible glyph has ink where it says it is.
            float ink = 0;
            for (int y = c.num("y"); y < c.num("y") + c.num("height"); ++y)
                for (int x = c.num("x"); x < c.num("x") + c.num("width"); ++x) ink = std::max(ink, page.alpha(x, y));
            EXPECT_GT(ink, 0.9f) << "glyph '" << static_cast<char>(code) << "' is blank";
        }
    }
}
