#pragma once

// Image: RGBA8 pixels in memory, row 0 at the top.
// Implements: decoding PNG (PngReader) and JPEG (SDL2_image) files, their size checked from the
// header before any pixel is decoded; premultiplying alpha; writing PNG.
// Does not implement: other file formats, palettes kept as such, 16-bit channels (all are
// converted to 8-bit RGBA on load); in the browser, decoding or writing files (the browser
// decodes pictures straight into textures: BrowserPicture).
// Depends on: PngReader and JpegHeader, SDL2_image for JPEG, PngWriter for encoding.

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class Image {
public:
    Image() = default;
    // A w x h image of one colour (straight alpha, not premultiplied).
    Image(int width, int height, std::uint8_t r = 0, std::uint8_t g = 0, std::uint8_t b = 0, std::uint8_t a = 0);

    // Larger than any screen the game supports; a picture beyond it is a damaged or hostile file.
    static constexpr int kMaxSide = 4096;
    // Files above this are refused unread.
    static constexpr long long kMaxFileBytes = 64LL * 1024 * 1024;

    // Decodes a PNG or JPEG file. On failure the image stays empty and `error` says why in one
    // line: a damaged file, another format, or a picture wider or higher than maxSide (told from
    // the header, before its pixels cost any memory).
    bool load(const std::string& fullPath, std::string& error, int maxSide = kMaxSide);
    // The same from bytes in memory; `name` is for warnings only.
    bool loadFromMemory(const std::uint8_t* data, std::size_t size, std::string& error, int maxSide = kMaxSide,
                        const std::string& name = "in memory");
    bool savePng(const std::string& fullPath, std::string& error) const;

    // rgb *= a / 255, rounded; once only (premultiplied() tells).
    void premultiplyAlpha();
    bool premultiplied() const { return mPremultiplied; }

    bool empty() const { return mPixels.empty(); }
    int width() const { return mWidth; }
    int height() const { return mHeight; }
    const std::uint8_t* pixels() const { return mPixels.data(); }
    std::uint8_t* pixels() { return mPixels.data(); }
    // Pointer to the four bytes of pixel (x, y), y counted from the top.
    const std::uint8_t* pixel(int x, int y) const
    {
        return mPixels.data() + (static_cast<std::size_t>(y) * mWidth + x) * 4;
    }
    std::uint8_t* pixel(int x, int y) { return mPixels.data() + (static_cast<std::size_t>(y) * mWidth + x) * 4; }

    // Mirror rows, for GL read-backs whose row 0 is the bottom.
    void flipVertically();

private:
    int mWidth = 0;
    int mHeight = 0;
    bool mPremultiplied = false;
    std::vector<std::uint8_t> mPixels;
};

} // namespace eng
