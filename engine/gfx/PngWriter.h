#pragma once

// PngWriter: encodes RGBA8 pixels (row 0 at the top) as an 8-bit RGBA PNG file.
// Implements: plain non-interlaced RGBA output, written whole or not at all through AtomicFile
// (the target must be a free name or a regular file; nothing else is touched or removed).
// libpng's own messages come back in `error` instead of going to stderr.
// Does not implement: other formats, metadata.
// Depends on: libpng, AtomicFile.

#include <cstdint>
#include <string>

namespace eng {

class PngWriter {
public:
    // False, with `error` saying why in one line, when the file cannot be written; the target is
    // then as it was.
    static bool write(const std::string& fullPath, int width, int height, const std::uint8_t* rgba, std::string& error);
};

} // namespace eng
