#pragma once

// JpegHeader: the size a JPEG file claims, read from its frame header without decoding.
// Implements: the marker walk from the start of the file to the first start-of-frame segment.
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
};

} // namespace eng
