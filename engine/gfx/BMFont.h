#pragma once

// BMFont: a bitmap font in the BMFont text format, parsed.
// Implements: the info, common, page, chars, char, kernings and kerning lines; quoted values
// with spaces; several pages. Lines with other tags are skipped, as the format allows.
// Does not implement: the binary and XML variants, channel-packed pages.
// Depends on: nothing (the page pictures are loaded by whoever draws the font).

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {

class BMFont {
public:
    struct Glyph {
        // The glyph's picture in its page, in pixels from the page's top-left.
        Rect rect;
        // From the pen position to the picture's top-left (y counts down from the line's top).
        int xOffset = 0;
        int yOffset = 0;
        // How far the pen moves on after this glyph.
        int xAdvance = 0;
        int page = 0;
    };

    // Parses the text of a .fnt file. False with `error` naming the line and what is wrong
    // (missing common or page lines, a glyph on a page that does not exist, a malformed number,
    // no glyphs, or not as many as the chars line counts: a file cut short).
    // Numbers written as floats are accepted: a zero fraction as the whole number, any other
    // rounded to the nearest pixel, which warning() then tells.
    bool parse(const std::string& text, std::string& error);
    // One line about the font that loaded with rounded numbers; "" for most fonts.
    const std::string& warning() const { return mWarning; }

    const std::string& face() const { return mFace; }
    int size() const { return mSize; }
    // Distance between the tops of two lines, in pixels.
    int lineHeight() const { return mLineHeight; }
    // From a line's top to its baseline.
    int base() const { return mBase; }
    int scaleW() const { return mScaleW; }
    int scaleH() const { return mScaleH; }
    // Page picture file names as written, relative to the .fnt file's folder; index = page id.
    const std::vector<std::string>& pages() const { return mPages; }

    // Null when the font has no glyph for the code point.
    const Glyph* glyph(std::uint32_t codePoint) const;
    std::size_t glyphCount() const { return mGlyphs.size(); }
    // Extra advance between the pair, 0 for most.
    int kerning(std::uint32_t first, std::uint32_t second) const;

    // True the first time a missing code point is reported for this font, so a label can say
    // it once rather than on every text change.
    bool firstReportOfMissing(std::uint32_t codePoint) const;

private:
    static std::uint64_t pairKey(std::uint32_t first, std::uint32_t second)
    {
        return (static_cast<std::uint64_t>(first) << 32) | second;
    }

    std::string mFace;
    int mSize = 0;
    int mLineHeight = 0;
    int mBase = 0;
    int mScaleW = 0;
    int mScaleH = 0;
    std::vector<std::string> mPages;
    std::unordered_map<std::uint32_t, Glyph> mGlyphs;
    std::unordered_map<std::uint64_t, int> mKernings;
    std::string mWarning;
    mutable std::unordered_set<std::uint32_t> mReportedMissing;
};

} // namespace eng
