/*
 * Encodes pictures and sound samples and writes them to disk. PNG and JPEG are streamed by their
 * libraries into a C file, whose errors come back through longjmp, while WAV and MP3 are built in
 * memory and handed to writeText(). The writers return true on success and otherwise leave through
 * fail(), after releasing what they hold.
 */
#include "tools/assetgen/Writers.h"

#include "tools/assetgen/Image.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <jpeglib.h>
#include <lame/lame.h>
#include <png.h>

namespace assetgen {

namespace {

// Returns false so that callers can report and leave in one statement.
bool fail(const std::string& path, const char* what)
{
    std::fprintf(stderr, "assetgen: cannot write %s: %s\n", path.c_str(), what);
    return false;
}

// Clipping comes first because a value beyond 1 would not fit 16 bits. The range is symmetric: 1
// becomes 32767 and -1 becomes -32767.
int16_t toPcm(float v)
{
    float c = std::clamp(v, -1.0f, 1.0f);
    return static_cast<int16_t>(std::lround(c * 32767.0f));
}

} // namespace

// The error_code overload reports failure without throwing, and a folder that already exists is no
// error. A bare file name has no parent and succeeds at once.
bool makeParentDirs(const std::string& path)
{
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty())
        std::filesystem::create_directories(parent, ec);
    return !ec;
}

bool writePng(const std::string& path, const Image& image)
{
    if (!makeParentDirs(path))
        return fail(path, "cannot create its folder");
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return fail(path, std::strerror(errno));
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        std::fclose(f);
        return fail(path, "libpng could not start");
    }
    // Filled before setjmp, so that a jump back does not skip the vector's construction or
    // destruction.
    std::vector<uint8_t> rgba = image.toRgba8();
    // libpng reports errors by jumping here, so this has to come before the calls that write. The
    // branch runs only after such a jump.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return fail(path, "libpng error");
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, image.width(), image.height(), 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Rows are packed with 4 bytes per pixel, so row y starts at y * width * 4.
    for (int y = 0; y < image.height(); ++y)
        png_write_row(png, &rgba[static_cast<size_t>(y) * image.width() * 4]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only now, so a full disk can first show up here.
    if (std::fclose(f) != 0)
        return fail(path, std::strerror(errno));
    return true;
}

namespace {

// mgr has to stay the first member: libjpeg hands back a pointer to it, and onJpegError() casts
// that to the whole struct to find the jump target.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

// libjpeg's own handler would end the process. This one must not return, so it jumps back into
// writeJpeg().
void onJpegError(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}

} // namespace

bool writeJpeg(const std::string& path, const Image& image, const Rgba& backdrop, int quality)
{
    if (!makeParentDirs(path))
        return fail(path, "cannot create its folder");
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return fail(path, std::strerror(errno));
    // JPEG has no alpha, so the picture is flattened onto the backdrop, leaving 3 bytes per pixel.
    std::vector<uint8_t> rgb = image.toRgb8(backdrop);
    jpeg_compress_struct cinfo;
    JpegError err;
    // The error manager must be in place before jpeg_create_compress(), which can already report
    // errors.
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = onJpegError;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::fclose(f);
        return fail(path, "libjpeg error");
    }
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = image.width();
    cinfo.image_height = image.height();
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space set above and include a quality of their own,
    // so the wanted quality follows them.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // jpeg_write_scanlines() advances next_scanline, which is what ends the loop.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = &rgb[static_cast<size_t>(cinfo.next_scanline) * image.width() * 3];
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    if (std::fclose(f) != 0)
        return fail(path, std::strerror(errno));
    return true;
}

namespace {

// Low byte first, as WAV requires, whatever the byte order of the machine: 0x1234 is stored as 34
// 12.
void put16(std::string& s, uint16_t v)
{
    s.push_back(static_cast<char>(v & 0xff));
    s.push_back(static_cast<char>(v >> 8));
}

void put32(std::string& s, uint32_t v)
{
    put16(s, static_cast<uint16_t>(v & 0xffff));
    put16(s, static_cast<uint16_t>(v >> 16));
}

} // namespace

bool writeWav(const std::string& path, const std::vector<float>& samples, int channels, int rate)
{
    uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own 8 bytes, so it is the 44-byte header less 8, plus the data.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, static_cast<uint16_t>(channels));
    put32(out, static_cast<uint32_t>(rate));
    // Bytes per second, followed by bytes per frame: 44100 Hz in stereo gives 176400 and 4.
    put32(out, static_cast<uint32_t>(rate * channels * 2));
    put16(out, static_cast<uint16_t>(channels * 2));
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    for (float v : samples)
        put16(out, static_cast<uint16_t>(toPcm(v)));
    return writeText(path, out);
}

bool writeMp3(const std::string& path, const std::vector<float>& samples, int channels, int rate, int kbps)
{
    lame_global_flags* lame = lame_init();
    if (!lame)
        return fail(path, "LAME could not start");
    lame_set_num_channels(lame, channels);
    lame_set_in_samplerate(lame, rate);
    lame_set_out_samplerate(lame, rate);
    lame_set_brate(lame, kbps);
    lame_set_mode(lame, channels == 1 ? MONO : JOINT_STEREO);
    lame_set_quality(lame, 2);
    // The info frame carries the encoder delay and padding, so gapless decoders loop cleanly.
    lame_set_bWriteVbrTag(lame, 1);
    // Makes the settings above take effect, so it must come after them and before encoding.
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return fail(path, "LAME rejected the settings");
    }
    // A frame is one sample per channel; an incomplete one at the end is dropped, so 5 stereo
    // samples give 2 frames.
    size_t frames = samples.size() / channels;
    std::vector<short> left(frames), right(frames);
    for (size_t i = 0; i < frames; ++i) {
        left[i] = toPcm(samples[i * channels]);
        // In stereo this is the second sample of the frame. In mono channels - 1 is 0, so both
        // sides get the same value.
        right[i] = toPcm(samples[i * channels + (channels - 1)]);
    }
    // LAME's worst case for one call is 1.25 bytes per sample plus 7200; the remaining 16384 make
    // room for the flush, which is written behind the first n bytes.
    std::vector<unsigned char> mp3(frames * 5 / 4 + 7200 + 16384);
    int n = lame_encode_buffer(lame, left.data(), right.data(), static_cast<int>(frames), mp3.data(),
                               static_cast<int>(mp3.size()));
    if (n < 0) {
        lame_close(lame);
        return fail(path, "LAME could not encode");
    }
    int tail = lame_encode_flush(lame, mp3.data() + n, static_cast<int>(mp3.size()) - n);
    if (tail < 0) {
        lame_close(lame);
        return fail(path, "LAME could not flush");
    }
    mp3.resize(static_cast<size_t>(n + tail));
    // Rewrite the first frame with the finished info tag.
    std::vector<unsigned char> tag(2880);
    // The tag's contents are settled only after the flush, and it is read from the encoder, so
    // this sits between the flush and lame_close(). A size of 0 means there is no tag.
    size_t tagBytes = lame_get_lametag_frame(lame, tag.data(), tag.size());
    if (tagBytes > 0 && tagBytes <= mp3.size())
        std::copy_n(tag.begin(), tagBytes, mp3.begin());
    lame_close(lame);
    return writeText(path, std::string(mp3.begin(), mp3.end()));
}

bool writeText(const std::string& path, const std::string& text)
{
    if (!makeParentDirs(path))
        return fail(path, "cannot create its folder");
    // Binary mode matters because WAV and MP3 data pass through here and must not have line
    // endings translated.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return fail(path, std::strerror(errno));
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffer, so the check after it also catches errors from the last bytes.
    out.close();
    if (!out)
        return fail(path, "write error");
    return true;
}

} // namespace assetgen
