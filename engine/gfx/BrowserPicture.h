#pragma once

// BrowserPicture: pictures decoded by the browser, for the web build (Image::load calls it in
// place of the PNG and JPEG decoders the desktop links).
// Implements: the RGBA pixels of a fetched picture file, which the browser decoded (the page's
// loader drops its copy once taken); a picture still being decoded comes as an empty image of
// its size, and the page has the texture cache load it again when it is ready
// (TextureCache::reloadFile); the size checked against the caller's limit.
// Does not implement: pictures outside the fetched packages, or from bytes in memory.
// Depends on: the page's Module.tessarixPictures (platform/web/page/tessarix-loader.js).

#include <string>

namespace eng {

class Image;

class BrowserPicture {
public:
    // Replaces `image` with the picture at fullPath; false with the reason in `error`.
    static bool take(const std::string& fullPath, int maxSide, Image& image, std::string& error);
};

} // namespace eng
