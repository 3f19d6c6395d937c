#pragma once

// BrowserPicture: pictures decoded by the browser, for the web build (Texture2D uploads them in
// place of the PNG and JPEG decoders the desktop links).
// Implements: what the page knows of a fetched picture file (its size, whether it is opaque,
// whether its decoded bitmap is ready), and its upload from that bitmap straight into the bound
// texture, so its pixels never pass through the game's memory; the page closes the bitmap then.
// A picture still being decoded is known by its size, and the page has the texture cache load it
// again when it is ready (TextureCache::reloadFile).
// Does not implement: pictures outside the fetched packages, or from bytes in memory.
// Depends on: the page's Module.tessarixPictures (platform/web/page/tessarix-loader.js), a
// current WebGL context for the upload.

#include <string>

namespace eng {

class BrowserPicture {
public:
    enum class State { Unknown, Decoding, Ready };
    struct Facts {
        State state = State::Unknown;
        int width = 0;
        int height = 0;
        bool opaque = false; // every pixel fully opaque (the build recorded it)
    };

    // What the page knows of the picture at fullPath (asking for it starts its decoding).
    static Facts look(const std::string& fullPath);
    // Puts the ready picture into the texture bound to GL_TEXTURE_2D: the whole texture when
    // `fillsTexture`, else its lower-left corner of a padded one. False when the page has no
    // decoded copy of it.
    static bool uploadToBoundTexture(const std::string& fullPath, bool fillsTexture);
};

} // namespace eng
