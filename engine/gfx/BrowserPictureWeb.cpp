#include "engine/gfx/BrowserPicture.h"

#include "engine/gfx/Image.h"

#include <emscripten.h>

#include <cstring>

namespace {

// The page's decoded copy of the picture (tessarix-loader.js): its size, and its RGBA pixels
// copied into `pixels` when `pixels` is not null and the copy is ready (the page drops it then).
// Returns 1 when copied, 2 when the page is still decoding it (the size is known), 0 when the
// page knows no such picture.
// clang-format off
EM_JS(int, tessarix_take_picture, (const char* path, int* width, int* height, unsigned char* pixels, int capacity), {
    const pictures = Module.tessarixPictures;
    const picture = pictures ? pictures.peek(UTF8ToString(path)) : null;
    if (!picture) return 0;
    HEAP32[width >> 2] = picture.width;
    HEAP32[height >> 2] = picture.height;
    if (picture.later) return 2;
    if (!pixels || capacity < picture.pixels.length) return 1;
    HEAPU8.set(picture.pixels, pixels);
    pictures.drop(UTF8ToString(path));
    return 1;
});
// clang-format on

} // namespace

namespace eng {

bool BrowserPicture::take(const std::string& fullPath, int maxSide, Image& image, std::string& error)
{
    int width = 0;
    int height = 0;
    const int found = tessarix_take_picture(fullPath.c_str(), &width, &height, nullptr, 0);
    if (found == 0) {
        error = "the browser could not decode it (a damaged picture, or a file outside the fetched packages)";
        return false;
    }
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide) {
        error = "the picture has " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels; the game takes at most " + std::to_string(maxSide) + " x " + std::to_string(maxSide);
        return false;
    }
    image = Image(width, height);
    // Still being decoded: the picture's place, empty, until the page has its pixels and the
    // texture cache loads the file again.
    if (found == 2)
        return true;
    const int capacity = width * height * 4;
    if (tessarix_take_picture(fullPath.c_str(), &width, &height, image.pixels(), capacity) != 1) {
        error = "the browser's copy of it went away while it was read";
        return false;
    }
    return true;
}

} // namespace eng
