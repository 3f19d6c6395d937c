#include "engine/gfx/Image.h"

#include "engine/base/Color.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/gfx/PngWriter.h"

namespace eng {

Image::Image(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
    : mWidth(std::max(width, 0)), mHeight(std::max(height, 0))
{
    mPixels.resize(static_cast<std::size_t>(mWidth) * mHeight * 4);
    for (std::size_t i = 0; i < mPixels.size(); i += 4) {
        mPixels[i] = r;
        mPixels[i + 1] = g;
        mPixels[i + 2] = b;
        mPixels[i + 3] = a;
    }
}

bool Image::load(const std::string& fullPath, std::string& error)
{
    *this = Image();
    SDL_Surface* decoded = IMG_Load(fullPath.c_str());
    if (!decoded) {
        error = IMG_GetError();
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) {
        error = SDL_GetError();
        return false;
    }
    if (rgba->w <= 0 || rgba->h <= 0) {
        SDL_FreeSurface(rgba);
        error = "the image has no pixels";
        return false;
    }
    mWidth = rgba->w;
    mHeight = rgba->h;
    mPixels.resize(static_cast<std::size_t>(mWidth) * mHeight * 4);
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < mHeight; ++y)
        std::memcpy(pixel(0, y), src + static_cast<std::size_t>(y) * rgba->pitch, static_cast<std::size_t>(mWidth) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

bool Image::savePng(const std::string& fullPath, std::string& error) const
{
    return PngWriter::write(fullPath, mWidth, mHeight, mPixels.data(), error);
}

void Image::premultiplyAlpha()
{
    if (mPremultiplied)
        return;
    for (std::size_t i = 0; i < mPixels.size(); i += 4) {
        const std::uint8_t a = mPixels[i + 3];
        for (int c = 0; c < 3; ++c)
            mPixels[i + c] = premultiply(mPixels[i + c], a);
    }
    mPremultiplied = true;
}

void Image::flipVertically()
{
    const std::size_t rowBytes = static_cast<std::size_t>(mWidth) * 4;
    std::vector<std::uint8_t> row(rowBytes);
    for (int y = 0; y < mHeight / 2; ++y) {
        std::uint8_t* top = pixel(0, y);
        std::uint8_t* bottom = pixel(0, mHeight - 1 - y);
        std::memcpy(row.data(), top, rowBytes);
        std::memcpy(top, bottom, rowBytes);
        std::memcpy(bottom, row.data(), rowBytes);
    }
}

} // namespace eng
