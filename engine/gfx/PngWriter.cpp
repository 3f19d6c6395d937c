#include "engine/gfx/PngWriter.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace eng {

bool PngWriter::write(const std::string& fullPath, int width, int height, const std::uint8_t* rgba, std::string& error)
{
    if (width <= 0 || height <= 0 || !rgba) {
        error = "nothing to write (empty image)";
        return false;
    }
    std::FILE* file = std::fopen(fullPath.c_str(), "wb");
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info;
    if (ok) {
        std::vector<png_bytep> rows(static_cast<std::size_t>(height));
        for (int y = 0; y < height; ++y)
            rows[y] = const_cast<png_bytep>(rgba + static_cast<std::size_t>(y) * width * 4);
        if (setjmp(png_jmpbuf(png))) {
            ok = false;
        } else {
            png_init_io(png, file);
            png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                         PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                         PNG_FILTER_TYPE_DEFAULT);
            png_write_info(png, info);
            png_write_image(png, rows.data());
            png_write_end(png, nullptr);
        }
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    const bool closed = std::fclose(file) == 0;
    if (!ok || !closed) {
        error = ok ? std::strerror(errno) : "libpng could not encode the image";
        std::remove(fullPath.c_str());
        return false;
    }
    return true;
}

} // namespace eng
