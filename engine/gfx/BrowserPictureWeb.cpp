#include "engine/gfx/BrowserPicture.h"

#include <emscripten.h>

namespace {

// The page's facts of the picture (tessarix-loader.js): 0 unknown, 1 being decoded, 2 ready;
// its size and opacity written when known.
// clang-format off
EM_JS(int, tessarix_look_picture, (const char* path, int* width, int* height, int* opaque), {
    const pictures = Module.tessarixPictures;
    const picture = pictures ? pictures.peek(UTF8ToString(path)) : null;
    if (!picture) return 0;
    HEAP32[width >> 2] = picture.width;
    HEAP32[height >> 2] = picture.height;
    HEAP32[opaque >> 2] = picture.opaque ? 1 : 0;
    return picture.bitmap ? 2 : 1;
});

// The decoded bitmap into the bound texture, then closed: the browser premultiplied it when it
// decoded it (WebGL ignores the unpack settings for bitmaps), rows from the top as the game's.
EM_JS(int, tessarix_upload_picture, (const char* path, int fillsTexture), {
    const bitmap = Module.tessarixPictures.take(UTF8ToString(path));
    if (!bitmap) return 0;
    if (fillsTexture)
        GLctx.texImage2D(GLctx.TEXTURE_2D, 0, GLctx.RGBA, GLctx.RGBA, GLctx.UNSIGNED_BYTE, bitmap);
    else
        GLctx.texSubImage2D(GLctx.TEXTURE_2D, 0, 0, 0, GLctx.RGBA, GLctx.UNSIGNED_BYTE, bitmap);
    bitmap.close();
    return 1;
});
// clang-format on

} // namespace

namespace eng {

BrowserPicture::Facts BrowserPicture::look(const std::string& fullPath)
{
    Facts facts;
    int opaque = 0;
    const int state = tessarix_look_picture(fullPath.c_str(), &facts.width, &facts.height, &opaque);
    facts.state = state == 2 ? State::Ready : state == 1 ? State::Decoding : State::Unknown;
    facts.opaque = opaque != 0;
    return facts;
}

bool BrowserPicture::uploadToBoundTexture(const std::string& fullPath, bool fillsTexture)
{
    return tessarix_upload_picture(fullPath.c_str(), fillsTexture ? 1 : 0) != 0;
}

} // namespace eng
