/*
 * Encodes RGBA8 rows as PNG through libpng into a stream that AtomicFile opens. write() turns away
 * empty input, then commits the file only once encode() has succeeded; on failure the AtomicFile
 * goes out of scope uncommitted. A libpng error puts its text in the caller's error string and
 * jumps back into encode(), which frees the encoder on either path.
 */
#include "engine/gfx/PngWriter.h"

#include "engine/files/AtomicFile.h"

#include <png.h>

#include <csetjmp>
#include <vector>

namespace eng {
namespace {

// libpng reports through these instead of printing; an error unwinds to the setjmp below.
void onPngError(png_structp png, png_const_charp message)
{
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    *error = message ? message : "libpng failed";
    png_longjmp(png, 1);
}

// Has to exist although it does nothing: without a handler libpng prints warnings to stderr.
void onPngWarning(png_structp, png_const_charp) {}

// The encoding alone, into an open file; false with `error` set by libpng.
bool encode(std::FILE* file, int width, int height, const std::uint8_t* rgba, std::string& error)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, onPngError, onPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(png ? &png : nullptr, nullptr);
        error = "out of memory for the PNG encoder";
        return false;
    }
    // Filled before setjmp, so a jump cannot skip its destructor or find it half built. libpng
    // wants non-const row pointers, though writing only reads them. At width 10, row 2 starts at
    // byte 80.
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(rgba + static_cast<std::size_t>(y) * width * 4);
    bool ok = true;
    if (setjmp(png_jmpbuf(png))) {
        ok = false;
    } else {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        png_write_image(png, rows.data());
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(&png, &info);
    return ok;
}

} // namespace

bool PngWriter::write(const std::string& fullPath, int width, int height, const std::uint8_t* rgba, std::string& error)
{
    if (width <= 0 || height <= 0 || !rgba) {
        error = "nothing to write (empty image)";
        return false;
    }
    AtomicFile target(fullPath);
    std::FILE* file = target.open(error);
    if (!file)
        return false;
    // The && keeps commit() from running on a half-written file.
    return encode(file, width, height, rgba, error) && target.commit(error);
}

} // namespace eng
