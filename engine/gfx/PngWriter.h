#pragma once

// PngWriter: encodes RGBA8 pixels (row 0 at the top) as an 8-bit RGBA PNG file.
// Implements: plain non-interlaced RGBA output. Does not implement: other formats, metadata.
// Depends on: libpng.

#include <cstdint>
#include <string>

namespace eng {

class PngWriter {
public:
    // False, with `error` saying why, when the file cannot be written; a half-written file is
    // removed rather than left behind looking like a picture.
    static bool write(const std::string& fullPath, int width, int height, const std::uint8_t* rgba, std::string& error);
};

} // namespace eng
