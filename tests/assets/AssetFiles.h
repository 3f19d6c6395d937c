#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// Helpers for tests that read the generated asset tree (TESSARIX_ASSETS, set by ctest).
namespace assettest {

inline std::string assetRoot()
{
    const char* env = std::getenv("TESSARIX_ASSETS");
    return env ? env : TESSARIX_BUILD_ASSETS_DIR;
}

// The generator: TESSARIX_ASSETGEN in the environment, else the path the build defines, else
// its place in the build tree beside the tests.
inline std::string assetgenPath()
{
    if (const char* env = std::getenv("TESSARIX_ASSETGEN"))
        return env;
#ifdef TESSARIX_ASSETGEN_PATH
    return TESSARIX_ASSETGEN_PATH;
#else
    return (std::filesystem::path(TESSARIX_TEST_BINARY_DIR) / ".." / "tools" / "assetgen" / "assetgen")
        .lexically_normal()
        .string();
#endif
}

inline std::string assetPath(const std::string& rel)
{
    return assetRoot() + "/" + rel;
}

// A decoded picture as straight-alpha RGBA bytes.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool ok() const { return width > 0 && height > 0; }
    float alpha(int x, int y) const { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3] / 255.0f; }
    float luma(int x, int y) const
    {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return (0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2]) / 255.0f;
    }
};

inline Picture loadPicture(const std::string& fullPath)
{
    Picture pic;
    SDL_Surface* raw = IMG_Load(fullPath.c_str());
    if (!raw)
        return pic;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s)
        return pic;
    pic.width = s->w;
    pic.height = s->h;
    pic.rgba.resize(static_cast<size_t>(s->w) * s->h * 4);
    for (int y = 0; y < s->h; ++y)
        std::copy_n(static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch, s->w * 4,
                    &pic.rgba[static_cast<size_t>(y) * s->w * 4]);
    SDL_FreeSurface(s);
    return pic;
}

} // namespace assettest
