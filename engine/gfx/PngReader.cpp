/*
 * Decodes a PNG from memory through libpng, writing the rows straight into the Image's own buffer.
 * One Source object on decode's stack serves as libpng's input cursor and as the place its
 * messages are kept. Errors raised after the setjmp in decode come back there by a long jump,
 * where the decoder is freed and the image emptied.
 */
#include "engine/gfx/PngReader.h"

#include "engine/base/Log.h"
#include "engine/gfx/Image.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace eng {
namespace {

// libpng holds plain pointers to this, both for reading and for errors, so it must outlive the
// png_struct.
struct Source {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position = 0;
    std::string error; // libpng's error, for the caller
    std::string warning; // the first warning, logged once the picture is known to load
};

// libpng requires that an error handler does not return. The text is copied first, because the
// jump abandons the frames that raised it.
void onError(png_structp png, png_const_charp message)
{
    auto* source = static_cast<Source*>(png_get_error_ptr(png));
    source->error = message ? message : "libpng failed";
    png_longjmp(png, 1);
}

void onWarning(png_structp png, png_const_charp message)
{
    auto* source = static_cast<Source*>(png_get_error_ptr(png));
    if (source->warning.empty() && message)
        source->warning = message;
}

void readBytes(png_structp png, png_bytep out, png_size_t count)
{
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    // Compared by subtraction, which cannot wrap since position never passes size; position +
    // count could. png_error does not return, so the copy below runs only when the bytes exist.
    if (count > source->size - source->position)
        png_error(png, "the file ends early");
    std::memcpy(out, source->data + source->position, count);
    source->position += count;
}

} // namespace

bool PngReader::isPng(const std::uint8_t* data, std::size_t size)
{
    // The length test comes first, so short input is never read past its end.
    return size >= 8 && png_sig_cmp(data, 0, 8) == 0;
}

bool PngReader::decode(const std::uint8_t* data, std::size_t size, int maxSide, const std::string& name, Image& image,
                       std::string& error)
{
    image = Image();
    Source source{data, size, 0, {}, {}};
    // Returns null also when the libpng in use does not match the version of its header.
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_read_struct(png ? &png : nullptr, nullptr, nullptr);
        error = "out of memory for the PNG decoder";
        return false;
    }
    std::vector<png_bytep> rows; // before setjmp, so a jump back leaves it whole

    // Zero on the first pass; a later png_error resumes here with a nonzero value. Rows may
    // already be written by then, so the image is emptied again.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        image = Image();
        error = source.error.empty() ? "the picture could not be decoded" : "damaged PNG (" + source.error + ")";
        return false;
    }
    png_set_read_fn(png, &source, readBytes);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    // The header alone is read so far: a picture too large costs nothing yet.
    if (width > static_cast<png_uint_32>(maxSide) || height > static_cast<png_uint_32>(maxSide)) {
        png_destroy_read_struct(&png, &info, nullptr);
        error = "the picture claims " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels; the game takes at most " + std::to_string(maxSide) + " x " + std::to_string(maxSide);
        return false;
    }

    // These conversions bring every input to four 8-bit channels: palettes, low-bit grey and
    // transparency chunks are expanded, 16-bit samples cut to 8, grey spread to RGB, and alpha 255
    // added where there is none. They must be set before png_read_update_info, which fixes the row
    // layout.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // libpng writes whole rows through bare pointers, so a row must be exactly as long as the
    // image's: 400 bytes for 100 pixels. A longer one would run into the next row.
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4)
        png_error(png, "unexpected row layout after conversion to RGBA");

    image = Image(static_cast<int>(width), static_cast<int>(height));
    rows.resize(height);
    // Pointers into the image's buffer, so the image must not be resized or replaced until the
    // read ends.
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = image.pixel(0, static_cast<int>(y));
    png_read_image(png, rows.data());
    // Reads on to the closing chunk, so a file cut off just after its pixels still fails.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!source.warning.empty())
        logWarning("the picture %s loaded, but libpng says: %s", name.c_str(), source.warning.c_str());
    return true;
}

} // namespace eng
