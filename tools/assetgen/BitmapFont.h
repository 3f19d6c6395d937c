#pragma once

#include <string>

namespace assetgen {

// Writes NAME.fnt (BMFont text format) and its page NAME_0.png into folder for every printable
// ASCII character at the given pixel size (the em), white glyphs with a dark outline and shadow.
bool writeBitmapFont(const std::string& folder, const std::string& name, int pixelSize,
                     const std::string& fontPath);

} // namespace assetgen
