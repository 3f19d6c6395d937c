#pragma once

// BrowserPicture: pictures decoded by the browser, for the web build (Image::load calls it in
// place of the PNG and JPEG decoders the desktop links).
// Implements: the RGBA pixels of a packed PNG or JPEG file, which the browser decoded while the
// page loaded the packed assets; the size checked against the caller's limit.
// Does not implement: pictures outside the packed files, or from bytes in memory.
// Depends on: emscripten's preloaded picture data (the page packs assets with its decoders on).

#include <string>

namespace eng {

class Image;

class BrowserPicture {
public:
    // Replaces `image` with the picture at fullPath; false with the reason in `error`.
    static bool take(const std::string& fullPath, int maxSide, Image& image, std::string& error);
};

} // namespace eng
