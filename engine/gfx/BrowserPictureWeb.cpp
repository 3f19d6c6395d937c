#include "engine/gfx/BrowserPicture.h"

#include "engine/gfx/Image.h"

#include <emscripten.h>

#include <cstdlib>
#include <cstring>

namespace eng {

bool BrowserPicture::take(const std::string& fullPath, int maxSide, Image& image, std::string& error)
{
    int width = 0;
    int height = 0;
    char* pixels = emscripten_get_preloaded_image_data(fullPath.c_str(), &width, &height);
    if (!pixels) {
        error = "the browser could not decode it (a damaged picture, or a file outside the packed assets)";
        return false;
    }
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide) {
        std::free(pixels);
        error = "the picture has " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels; the game takes at most " + std::to_string(maxSide) + " x " + std::to_string(maxSide);
        return false;
    }
    image = Image(width, height);
    std::memcpy(image.pixels(), pixels, static_cast<std::size_t>(width) * height * 4);
    std::free(pixels);
    return true;
}

} // namespace eng
