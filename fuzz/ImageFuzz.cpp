// The picture loader on any bytes: PNG through libpng, JPEG through its header walk and SDL_image.
// A picture that loads has the size it says and no more than the limit allows.

#include "engine/gfx/Image.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A small limit keeps each run fast; the checks before decoding are the same at any limit.
    constexpr int kLimit = 512;
    eng::Image image;
    std::string error;
    const bool ok = image.loadFromMemory(data, size, error, kLimit, "fuzz input");
    if (ok == image.empty() || ok != error.empty())
        std::abort();
    if (ok && (image.width() > kLimit || image.height() > kLimit || image.width() <= 0 || image.height() <= 0))
        std::abort();
    if (ok)
        image.premultiplyAlpha();
    return 0;
}
