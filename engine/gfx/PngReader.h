#pragma once

// PngReader: decodes a PNG held in memory into 8-bit RGBA pixels (row 0 at the top).
// Implements: every PNG colour type and bit depth (palettes, grey, 16-bit, transparency chunks
// and interlacing all become RGBA8); the size in the header checked against a limit before any
// pixel memory is taken; libpng's errors returned in our words, its warnings sent to our log.
// Does not implement: gamma or colour-profile correction (pictures are used as stored), APNG.
// Depends on: libpng, Image.

#include <cstddef>
#include <cstdint>
#include <string>

namespace eng {

class Image;

class PngReader {
public:
    static bool isPng(const std::uint8_t* data, std::size_t size);

    // Replaces `image`. False, with `error` in one line, for a damaged file or one wider or
    // higher than maxSide; `name` is used only in warnings logged for a picture that loads.
    static bool decode(const std::uint8_t* data, std::size_t size, int maxSide, const std::string& name, Image& image,
                       std::string& error);
};

} // namespace eng
