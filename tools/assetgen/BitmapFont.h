#pragma once

#include "tools/assetgen/Image.h"

#include <string>

namespace assetgen {

// A bitmap font for every printable ASCII character at one pixel size (the em): white glyphs
// with a dark outline and a drop shadow, packed into one page, described in the BMFont text
// format (info, common, page, chars, char and kerning lines).
struct BitmapFont {
    Image page;
    std::string description; // the .fnt file's text
    bool ok = false;

    // name: the file name without extension; the page is NAME_0.png beside NAME.fnt.
    static BitmapFont build(const std::string& name, int pixelSize, const std::string& fontPath);
    // Writes NAME.fnt and NAME_0.png into folder.
    static bool write(const std::string& folder, const std::string& name, int pixelSize, const std::string& fontPath);
};

} // namespace assetgen
