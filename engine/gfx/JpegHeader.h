#pragma once

// JpegHeader: the size a JPEG file claims, read from its frame header without decoding.
// Implements: the marker walk from the start of the file to the first start-of-frame segment;
// whether the file ends with its picture (an end-of-image marker after the picture data).
// Does not implement: decoding (SDL_image does that once the size is known to be acceptable).
// Depends on: nothing.

#include <cstddef>
#include <cstdint>
#include <string>

namespace eng {

class JpegHeader {
public:
    static bool isJpeg(const std::uint8_t* data, std::size_t size);

    // False with `error` when no frame header comes before the picture data or the file ends.
    static bool readSize(const std::uint8_t* data, std::size_t size, int& width, int& height, std::string& error);

    // True when the end-of-image marker follows the picture data. A file cut off lacks it, and
    // the decoder would fill the missing part with grey without a word.
    static bool isComplete(const std::uint8_t* data, std::size_t size);
};

} // namespace eng
