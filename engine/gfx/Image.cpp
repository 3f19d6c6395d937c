/*
 * Turns PNG and JPEG data into RGBA8 pixels and offers the few operations done on them in memory.
 * A file goes through checks on its kind and size, is read whole, and is then handed to
 * loadFromMemory, which picks the decoder by the leading bytes. Both loaders first reset the
 * object, so the failures they report leave an empty image that is not marked premultiplied. In
 * the browser build the loaders and savePng only report why they do nothing.
 */
#include "engine/gfx/Image.h"

#include "engine/base/Color.h"

#ifndef __EMSCRIPTEN__
#include <SDL.h>
#include <SDL_image.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#include "engine/files/FileUtils.h"
#include "engine/gfx/JpegHeader.h"
#ifndef __EMSCRIPTEN__
#include "engine/gfx/PngReader.h"
#include "engine/gfx/PngWriter.h"
#endif

namespace eng {

// A negative side becomes 0, which gives an empty image instead of a huge allocation.
Image::Image(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
    : mWidth(std::max(width, 0)), mHeight(std::max(height, 0))
{
    // Widened before multiplying: 40000 x 40000 x 4 is 6.4 billion, more than a 32-bit int holds.
    mPixels.resize(static_cast<std::size_t>(mWidth) * mHeight * 4);
    for (std::size_t i = 0; i < mPixels.size(); i += 4) {
        mPixels[i] = r;
        mPixels[i + 1] = g;
        mPixels[i + 2] = b;
        mPixels[i + 3] = a;
    }
}

bool Image::load(const std::string& fullPath, std::string& error, int maxSide)
{
    *this = Image();
    struct stat info;
    if (::stat(fullPath.c_str(), &info) != 0) {
        error = std::strerror(errno);
        return false;
    }
    // stat also succeeds on directories, pipes and devices, which must be turned away before
    // readFile opens them.
    if (!S_ISREG(info.st_mode)) {
        error = FileUtils::describeKind(info.st_mode);
        return false;
    }
    // A file of exactly kMaxFileBytes still passes.
    if (info.st_size > kMaxFileBytes) {
        error = "the file is larger than " + std::to_string(kMaxFileBytes / (1024 * 1024)) + " MB";
        return false;
    }
#ifdef __EMSCRIPTEN__
    (void)maxSide;
    error = "the browser decodes pictures straight into textures (Texture2D), keeping no pixels in the game's memory";
    return false;
#endif
    std::string bytes;
    if (!FileUtils::readFile(fullPath, bytes)) {
        error = std::strerror(errno);
        return false;
    }
    return loadFromMemory(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), error, maxSide, fullPath);
}

bool Image::loadFromMemory(const std::uint8_t* data, std::size_t size, std::string& error, int maxSide,
                           const std::string& name)
{
    *this = Image();
#ifdef __EMSCRIPTEN__
    (void)data, (void)size, (void)maxSide, (void)name;
    error = "the browser decodes pictures from the packed files only";
    return false;
#else
    // The signature decides, not the file name, so a PNG named .jpg still loads.
    if (PngReader::isPng(data, size))
        return PngReader::decode(data, size, maxSide, name, *this, error);
    if (!JpegHeader::isJpeg(data, size)) {
        error = "not a PNG or JPEG picture";
        return false;
    }
    int width = 0;
    int height = 0;
    if (!JpegHeader::readSize(data, size, width, height, error))
        return false;
    // Checked before SDL_image sees the data: a JPEG header can claim 65535 x 65535, about 17 GB
    // as RGBA.
    if (width > maxSide || height > maxSide) {
        error = "the picture claims " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels; the game takes at most " + std::to_string(maxSide) + " x " + std::to_string(maxSide);
        return false;
    }
    if (!JpegHeader::isComplete(data, size)) {
        error = "damaged JPEG (the file ends before its picture does: it was cut off)";
        return false;
    }
    // The stream reads `data` in place, so the caller's bytes must stay valid until the decode
    // below is done.
    SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
    // The 1 makes SDL_image close the stream, also when decoding fails, so it must not be closed
    // again here.
    SDL_Surface* decoded = stream ? IMG_LoadTyped_RW(stream, 1, "JPG") : nullptr;
    if (!decoded) {
        error = std::string("damaged JPEG (") + IMG_GetError() + ")";
        return false;
    }
    // RGBA32 means the bytes R, G, B, A in memory order on any endianness, the layout of mPixels.
    // The result is a separate surface, so `decoded` can go at once, whether or not the conversion
    // worked.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) {
        error = SDL_GetError();
        return false;
    }
    // The limit is applied again to the size the decoder produced, since the earlier check trusted
    // only our own reading of the header.
    if (rgba->w <= 0 || rgba->h <= 0 || rgba->w > maxSide || rgba->h > maxSide) {
        SDL_FreeSurface(rgba);
        error = "the picture has no pixels or not the size its header gives";
        return false;
    }
    *this = Image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    // Row by row, because SDL may pad its rows: pitch can exceed mWidth * 4, while ours are
    // packed.
    for (int y = 0; y < mHeight; ++y)
        std::memcpy(pixel(0, y), src + static_cast<std::size_t>(y) * rgba->pitch, static_cast<std::size_t>(mWidth) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
#endif
}

// The pixels are handed over as they stand, so after premultiplyAlpha the writer gets the scaled
// colours.
bool Image::savePng(const std::string& fullPath, std::string& error) const
{
#ifdef __EMSCRIPTEN__
    (void)fullPath;
    error = "the browser build writes no PNG files (take screenshots through the browser)";
    return false;
#else
    return PngWriter::write(fullPath, mWidth, mHeight, mPixels.data(), error);
#endif
}

void Image::premultiplyAlpha()
{
    // A second pass would darken translucent pixels again: 200 at alpha 128 becomes 100, then 50.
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
    // Swaps rows from the outside in. With 5 rows, 0 and 1 trade places with 4 and 3, and row 2
    // stays.
    for (int y = 0; y < mHeight / 2; ++y) {
        std::uint8_t* top = pixel(0, y);
        std::uint8_t* bottom = pixel(0, mHeight - 1 - y);
        std::memcpy(row.data(), top, rowBytes);
        std::memcpy(top, bottom, rowBytes);
        std::memcpy(bottom, row.data(), rowBytes);
    }
}

} // namespace eng
