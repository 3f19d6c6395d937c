/*
 * Turns the text of a .fnt file into page, glyph and kerning tables, or into one error message and
 * an empty font. parse() goes line by line: split() breaks a line into its tag and pairs, a Reader
 * made for that line converts the values, and the branch for the tag stores them. The first error
 * ends the parse. Checks that need the whole file, such as counts and page references, wait until
 * the last line is read. glyph() and kerning() then look things up in the finished tables.
 */
#include "engine/gfx/BMFont.h"

#include "engine/base/NumberParser.h"

#include <climits>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>

namespace eng {
namespace {

// One line's tag and its key=value pairs; values lose their quotes.
struct Line {
    std::string tag;
    // A repeated key keeps its last value, and a key without '=' is stored with an empty one.
    std::map<std::string, std::string> values;
};

// Walks the text once with a single index: `char id=65 x=3` gives the tag char, id as 65 and x as
// 3. Each round of the loop moves on by at least one character, because the key can only be empty
// when the index stands on '=', which is then skipped; so malformed lines end the loop too. A
// blank line gives an empty tag, which matches no branch in parse().
Line split(const std::string& text)
{
    Line line;
    std::size_t i = 0;
    const auto skipSpace = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
    };
    skipSpace();
    while (i < text.size() && text[i] != ' ' && text[i] != '\t')
        line.tag += text[i++];
    while (true) {
        skipSpace();
        if (i >= text.size())
            break;
        std::string key;
        while (i < text.size() && text[i] != '=' && text[i] != ' ' && text[i] != '\t')
            key += text[i++];
        std::string value;
        if (i < text.size() && text[i] == '=') {
            ++i;
            if (i < text.size() && text[i] == '"') {
                ++i;
                while (i < text.size() && text[i] != '"')
                    value += text[i++];
                // An unclosed quote takes the rest of the line, and then there is no closing quote
                // to step over.
                if (i < text.size())
                    ++i;
            } else {
                while (i < text.size() && text[i] != ' ' && text[i] != '\t')
                    value += text[i++];
            }
        }
        line.values[key] = value;
    }
    return line;
}

// Serves one line of the file. It borrows the Line, which must outlive it, and writes to the error
// and warning that parse() shares between the Readers of all lines. After a failure the getters go
// on returning fallbacks, so a value means something only while failed() is false.
class Reader {
public:
    Reader(const Line& line, int number, std::string& error, std::string& warning)
        : mLine(line), mNumber(number), mError(error), mWarning(warning)
    {}

    // The key's integer value; `fallback` when the key is absent and not required. Some tools
    // write every number as a float: "11.0" is the whole number it shows, "10.6" is rounded to
    // the nearest pixel with a warning (the first one in the file is kept).
    int integer(const char* key, bool required, int fallback = 0)
    {
        const std::string* raw = find(key, required);
        if (!raw)
            return fallback;
        if (const std::optional<long long> whole = NumberParser::whole(*raw, INT_MIN, INT_MAX))
            return static_cast<int>(*whole);
        const std::optional<double> real = NumberParser::real(*raw, INT_MIN, INT_MAX);
        if (!real) {
            fail(std::string(key) + "=" + *raw + " is not a whole number");
            return fallback;
        }
        // Halves go away from zero: 10.5 becomes 11 and -10.5 becomes -11. The limits passed above
        // are whole numbers, so rounding a value between them stays within int.
        const double rounded = std::round(*real);
        if (rounded != *real && mWarning.empty())
            mWarning = "line " + std::to_string(mNumber) + ": " + key + "=" + *raw +
                       " is not a whole number of pixels; it and any others like it are rounded";
        return static_cast<int>(rounded);
    }

    // A number that counts or names something (an id, a page, a count): a float exporter's
    // "3.0" is 3, but "0.6" names nothing and is refused.
    int index(const char* key, bool required, int fallback = 0)
    {
        const std::string* raw = find(key, required);
        if (!raw)
            return fallback;
        // A double holds every int exactly, so neither the comparison with floor() nor the cast
        // below loses anything.
        const std::optional<double> real = NumberParser::real(*raw, INT_MIN, INT_MAX);
        if (!real || *real != std::floor(*real)) {
            fail(std::string(key) + "=" + *raw + " is not a whole number");
            return fallback;
        }
        return static_cast<int>(*real);
    }

    std::string text(const char* key, bool required)
    {
        const std::string* raw = find(key, required);
        return raw ? *raw : std::string();
    }

    // Keeps the first failure only, so a later complaint about a fallback value cannot hide the
    // real cause.
    void fail(const std::string& what)
    {
        if (mError.empty())
            mError = "line " + std::to_string(mNumber) + ": " + what;
    }

    bool failed() const { return !mError.empty(); }

private:
    // The key's value as written; null when the key is absent, which fails the line if required.
    const std::string* find(const char* key, bool required)
    {
        // A key written without a value counts as present, so text() can return an empty string
        // even for a required key; the page branch tests for that itself.
        const auto found = mLine.values.find(key);
        if (found != mLine.values.end())
            return &found->second;
        if (required)
            fail(std::string("the ") + mLine.tag + " line has no " + key);
        return nullptr;
    }

    const Line& mLine;
    int mNumber;
    std::string& mError;
    std::string& mWarning;
};

} // namespace

// Starts from an empty font, so nothing of an earlier parse survives, not even the record of
// reported missing glyphs. Both failure exits reset the object again, so a caller never sees a
// half-filled font; the message stays in `error`, which is outside it.
bool BMFont::parse(const std::string& source, std::string& error)
{
    *this = BMFont();
    error.clear();
    bool haveCommon = false;
    std::vector<std::pair<int, int>> glyphPages; // (line number, page) to check once pages are known
    int promisedGlyphs = -1; // the chars line's count, -1 without one
    int glyphLines = 0;
    int promisedKernings = -1; // the kernings line's count, -1 without one
    int kerningLines = 0;

    std::istringstream lines(source);
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
        // Blank and skipped lines count too, so the number in a message is the line's place in the
        // file.
        ++number;
        // getline() cuts at '\n' only; with CRLF endings the '\r' would otherwise become part of
        // the line's last unquoted value.
        if (!raw.empty() && raw.back() == '\r')
            raw.pop_back();
        const Line line = split(raw);
        Reader read(line, number, error, mWarning);
        if (line.tag == "info") {
            mFace = read.text("face", false);
            mSize = read.integer("size", false);
        } else if (line.tag == "common") {
            haveCommon = true;
            mLineHeight = read.integer("lineHeight", true);
            // Must come after lineHeight is read, since that is the fallback: without a base the
            // baseline lies at the line's bottom.
            mBase = read.integer("base", false, mLineHeight);
            mScaleW = read.integer("scaleW", false);
            mScaleH = read.integer("scaleH", false);
            if (!read.failed() && mLineHeight <= 0)
                read.fail("lineHeight must be positive");
        } else if (line.tag == "page") {
            const int id = read.index("id", true);
            const std::string file = read.text("file", true);
            if (!read.failed() && (id < 0 || id > 255))
                read.fail("page id " + std::to_string(id) + " is out of range");
            if (!read.failed() && file.empty())
                read.fail("page " + std::to_string(id) + " names no file");
            if (!read.failed()) {
                // Pages may come in any order. If page 2 comes first, the list grows to three
                // entries with 0 and 1 empty; an entry still empty after the last line is a
                // missing page, which is why an empty file name is refused above.
                if (static_cast<std::size_t>(id) >= mPages.size())
                    mPages.resize(static_cast<std::size_t>(id) + 1);
                mPages[static_cast<std::size_t>(id)] = file;
            }
        } else if (line.tag == "chars") {
            promisedGlyphs = read.index("count", false, -1);
            if (!read.failed() && promisedGlyphs < -1)
                read.fail("chars count=" + std::to_string(promisedGlyphs) + " is negative");
        } else if (line.tag == "char") {
            ++glyphLines;
            const int id = read.index("id", true);
            Glyph glyph;
            const int x = read.integer("x", true);
            const int y = read.integer("y", true);
            const int width = read.integer("width", true);
            const int height = read.integer("height", true);
            glyph.xOffset = read.integer("xoffset", false);
            glyph.yOffset = read.integer("yoffset", false);
            glyph.xAdvance = read.integer("xadvance", true);
            glyph.page = read.index("page", false);
            // Only the id, position and size must not be negative; offsets and the advance may be.
            if (!read.failed() && (id < 0 || x < 0 || y < 0 || width < 0 || height < 0))
                read.fail("char " + std::to_string(id) + " has a negative id, position or size");
            if (!read.failed()) {
                glyph.rect = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                                  static_cast<float>(height));
                mGlyphs[static_cast<std::uint32_t>(id)] = glyph;
                // The page line may come later in the file, so the page is only noted here and
                // checked after the loop.
                glyphPages.emplace_back(number, glyph.page);
            }
        } else if (line.tag == "kernings") {
            promisedKernings = read.index("count", false, -1);
            if (!read.failed() && promisedKernings < -1)
                read.fail("kernings count=" + std::to_string(promisedKernings) + " is negative");
        } else if (line.tag == "kerning") {
            ++kerningLines;
            const int first = read.index("first", true);
            const int second = read.index("second", true);
            const int amount = read.integer("amount", true);
            if (!read.failed())
                mKernings[pairKey(static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(second))] = amount;
        }
        if (!error.empty()) {
            *this = BMFont();
            return false;
        }
    }

    if (!haveCommon)
        error = "there is no common line (lineHeight, base)";
    else if (mPages.empty())
        error = "there is no page line naming the font's picture";
    // Each check from here on runs only while `error` is empty, so the first fault found is the
    // one reported.
    for (std::size_t i = 0; error.empty() && i < mPages.size(); ++i)
        if (mPages[i].empty())
            error = "page " + std::to_string(i) + " is missing";
    // A file cut short, or one whose glyphs went missing, draws blank text without a word.
    if (error.empty() && glyphLines == 0)
        error = "the font has no glyphs (no char lines)";
    // Compares lines, not stored glyphs: two char lines with the same id count as two, though the
    // later replaces the earlier. With count=95, 90 lines fail with the hint of a cut file and 97
    // fail without it; -1 skips the check.
    if (error.empty() && promisedGlyphs >= 0 && promisedGlyphs != glyphLines)
        error = "the chars line counts " + std::to_string(promisedGlyphs) + " glyphs but the file has " +
                std::to_string(glyphLines) + (glyphLines < promisedGlyphs ? "; it may be cut short" : "");
    if (error.empty() && promisedKernings >= 0 && promisedKernings != kerningLines)
        error = "the kernings line counts " + std::to_string(promisedKernings) + " pairs but the file has " +
                std::to_string(kerningLines) + (kerningLines < promisedKernings ? "; it may be cut short" : "");
    for (const auto& [line, page] : glyphPages) {
        if (!error.empty())
            break;
        if (page < 0 || static_cast<std::size_t>(page) >= mPages.size())
            error = "line " + std::to_string(line) + ": the glyph is on page " + std::to_string(page) +
                    ", which the file does not name";
    }
    if (!error.empty()) {
        *this = BMFont();
        return false;
    }
    return true;
}

// The pointer leads into this font's own table, so it must not be kept past the next parse() or
// the font's end.
const BMFont::Glyph* BMFont::glyph(std::uint32_t codePoint) const
{
    const auto found = mGlyphs.find(codePoint);
    return found == mGlyphs.end() ? nullptr : &found->second;
}

// The order of the pair matters: the first code point fills the key's upper 32 bits, so 65 then 86
// is a different entry from 86 then 65.
int BMFont::kerning(std::uint32_t first, std::uint32_t second) const
{
    if (mKernings.empty())
        return 0;
    const auto found = mKernings.find(pairKey(first, second));
    return found == mKernings.end() ? 0 : found->second;
}

// insert() tells whether the code point was new. The set is mutable so that holders of a const
// font, which is what FontCache hands out, can share one record.
bool BMFont::firstReportOfMissing(std::uint32_t codePoint) const
{
    return mReportedMissing.insert(codePoint).second;
}

} // namespace eng
