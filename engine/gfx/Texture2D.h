#pragma once

// Texture2D: one GLES 1.1 texture of RGBA8 pixels with premultiplied alpha.
// Implements: upload from an Image or a PNG/JPEG file, empty textures for render targets,
// power-of-two padding where the driver lacks NPOT textures, linear or nearest filtering (and
// nearest sampling for the renderer's draws of one texel per pixel), and re-upload after the GL
// context was lost (file textures reload from their file); in the browser, file pictures go from
// the browser's decoded bitmap straight into the texture.
// Does not implement: mipmaps, compressed or 16-bit formats, wrapping modes other than clamp.
// Depends on: a current GL context (GlContext), Image; BrowserPicture in the browser.

#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

class Image;

class Texture2D : public Ref {
public:
    // Each fails (false) with a stderr line naming the cause; create<Texture2D>(...) returns null.
    bool init(const Image& image);
    // Decodes the file and remembers its path for reload().
    bool init(const std::string& fullPath);
    // The same without the log line: false with `error` saying why, for callers that report a
    // file once however often it is asked for (TextureCache).
    bool init(const std::string& fullPath, std::string& error);
    // A transparent texture of the given pixel size, for render targets.
    bool init(int pixelWidth, int pixelHeight);

    // Uploads again into a new GL name: the old one died with the context. File textures read
    // their file again; others come back transparent. False (logged) when that fails.
    bool reload();

    unsigned name() const { return mName; }
    // Allocated size, possibly padded to powers of two.
    int pixelsWide() const { return mPixelsWide; }
    int pixelsHigh() const { return mPixelsHigh; }
    // Size of the picture itself, in points (pixels at content scale factor 1).
    const Size& contentSize() const { return mContentSize; }
    // Texture coordinates of the picture's right and top edges (1 unless padded).
    float maxS() const { return mContentSize.width / mPixelsWide; }
    float maxT() const { return mContentSize.height / mPixelsHigh; }
    bool hasPremultipliedAlpha() const { return true; }
    // Every pixel fully opaque and no padding around the picture: drawn with full vertex alpha,
    // blending it over what lies below changes nothing, and the renderer may skip the blend.
    bool isOpaque() const { return mOpaque; }
    const std::string& filePath() const { return mFilePath; }

    // Nearest filtering keeps pixel art and atlas cells crisp; linear (the default) smooths scaling.
    void setAliasTexParameters();
    void setAntiAliasTexParameters();
    bool isAntiAliased() const { return mLinear; }
    // For the renderer, with this texture bound: sample the nearest texel for a draw that puts
    // every texel on exactly one pixel (where linear filtering gives the same colour, at more
    // cost), or go back to the chosen filter. GL is told only when that changes.
    void sampleNearestForExactDraw(bool exact) const;

    Texture2D() = default;

protected:
    ~Texture2D() override;

private:
    bool upload(const Image& image);
    // A new GL texture of the size (padded where needed) holding `pixels` (premultiplied RGBA8,
    // rows from the top) or transparent for null; replaces the old one only on success.
    bool allocate(int pixelWidth, int pixelHeight, const unsigned char* pixels);
    // The same with `fill(wide, high)` putting the pixels into the new texture, bound; `opaque`
    // when every pixel it puts there is (padding makes a texture not opaque).
    bool allocate(int pixelWidth, int pixelHeight, bool opaque, const std::function<void(int, int)>& fill);
#ifdef __EMSCRIPTEN__
    // The browser's decoded picture straight into the texture (BrowserPicture).
    bool initFromBrowser(const std::string& fullPath, std::string& error);
#endif
    void applyFilter();

    unsigned mName = 0;
    int mPixelsWide = 0;
    int mPixelsHigh = 0;
    Size mContentSize;
    bool mLinear = true;
    mutable bool mSamplingNearest = false; // what GL's filter is now
    bool mOpaque = false;
    std::string mFilePath;
};

} // namespace eng
