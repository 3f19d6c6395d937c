/*
 * Makes GL textures from pictures, memory or a bare size, and rebuilds them after the context is
 * lost. The ways in lead to the last allocate overload, which creates the GL object and calls back
 * a fill function to give it storage and pixels. Pixels from an Image are premultiplied before
 * upload. The wanted filter (mLinear) is kept apart from the one GL has now (mSamplingNearest), so
 * a draw can switch to nearest for a while. Creating a texture needs a current GL context.
 */
#include "engine/gfx/Texture2D.h"

#include <GLES/gl.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/base/Log.h"
#include "engine/gfx/GlContext.h"
#include "engine/gfx/GlExtensions.h"
#include "engine/gfx/Image.h"

#ifdef __EMSCRIPTEN__
#include "engine/gfx/BrowserPicture.h"
#endif

namespace eng {
namespace {

// 300 gives 512, 256 stays 256, and anything up to 1 gives 1.
int nextPowerOfTwo(int v)
{
    int p = 1;
    while (p < v)
        p <<= 1;
    return p;
}

int maxTextureSize()
{
    // Starts at 0 so that a query that writes nothing falls back to 2048.
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size > 0 ? size : 2048;
}

} // namespace

Texture2D::~Texture2D()
{
    // Without a current context the name is simply dropped, as there is nothing to delete it from.
    if (mName && GlContext::isCurrent()) {
        const GLuint name = mName;
        GlContext::stateChangedElsewhere(); // GL unbinds a deleted texture
        glDeleteTextures(1, &name);
    }
}

bool Texture2D::init(const Image& image)
{
    return upload(image);
}

// Logs the failure itself; the overload with `error` leaves that to its caller.
bool Texture2D::init(const std::string& fullPath)
{
    std::string error;
    if (init(fullPath, error))
        return true;
    logError("cannot load the picture %s: %s", fullPath.c_str(), error.c_str());
    return false;
}

bool Texture2D::init(const std::string& fullPath, std::string& error)
{
#ifdef __EMSCRIPTEN__
    return initFromBrowser(fullPath, error);
#else
    Image image;
    // Refused before decoding: a picture the GPU cannot hold must not cost its pixels first.
    if (!image.load(fullPath, error, std::min(Image::kMaxSide, maxTextureSize())))
        return false;
    // Set before the upload, so the path is kept even if the GPU refuses, and reload can try the
    // file again.
    mFilePath = fullPath;
    image.premultiplyAlpha(); // in place: no second copy of a large picture
    if (upload(image))
        return true;
    error = "the GPU did not take it (the line above says why)";
    return false;
#endif
}

#ifdef __EMSCRIPTEN__
// Works from the size the browser reports, since no pixels pass through an Image here. A picture
// still being decoded counts as success and gets a blank texture of the right size.
bool Texture2D::initFromBrowser(const std::string& fullPath, std::string& error)
{
    const BrowserPicture::Facts picture = BrowserPicture::look(fullPath);
    if (picture.state == BrowserPicture::State::Unknown) {
        error = "the browser could not decode it (a damaged picture, or a file outside the fetched packages)";
        return false;
    }
    const int maxSide = std::min(Image::kMaxSide, maxTextureSize());
    if (picture.width <= 0 || picture.height <= 0 || picture.width > maxSide || picture.height > maxSide) {
        error = "the picture has " + std::to_string(picture.width) + " x " + std::to_string(picture.height) +
                " pixels; the game takes at most " + std::to_string(maxSide) + " x " + std::to_string(maxSide);
        return false;
    }
    // Still being decoded: its place, transparent, until the page has it and the texture cache
    // loads the file again.
    const bool ready = picture.state == BrowserPicture::State::Ready;
    // Starts true when the picture is not ready, as there is nothing to upload then; otherwise
    // only the callback can make it true.
    bool uploaded = !ready;
    const bool made = allocate(picture.width, picture.height, ready && picture.opaque, [&](int wide, int high) {
        // False when allocate rounded the size up to powers of two, leaving padding around the
        // picture.
        const bool fills = wide == picture.width && high == picture.height;
        // Storage is made here for a blank or padded texture. A ready picture of the exact size
        // skips this, and uploadToBoundTexture is told so through `fills`.
        if (!ready || !fills)
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, wide, high, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        if (ready)
            uploaded = BrowserPicture::uploadToBoundTexture(fullPath, fills);
    });
    if (!made || !uploaded) {
        error = made ? "the browser's copy of it went away while it was read"
                     : "the GPU did not take it (the line above says why)";
        return false;
    }
    mFilePath = fullPath;
    return true;
}
#endif

// Without pixels the texture starts transparent and is not marked opaque.
bool Texture2D::init(int pixelWidth, int pixelHeight)
{
    return allocate(pixelWidth, pixelHeight, nullptr);
}

// For use after the GL context was lost. mLinear survives, so allocate gives the new texture the
// filter chosen for the old one.
bool Texture2D::reload()
{
    mName = 0; // the old name belonged to the lost context; deleting it could hit a new texture
    if (!mFilePath.empty())
        return init(mFilePath);
    // Textures made from memory or for render targets keep their size and come back empty.
    return allocate(static_cast<int>(mContentSize.width), static_cast<int>(mContentSize.height), nullptr);
}

// The source is const, so straight-alpha pixels are premultiplied in a temporary copy. An image
// already premultiplied is uploaded without one.
bool Texture2D::upload(const Image& source)
{
    if (source.empty()) {
        logError("cannot make a texture from an empty image");
        return false;
    }
    if (source.premultiplied())
        return allocate(source.width(), source.height(), source.pixels());
    Image premultiplied = source;
    premultiplied.premultiplyAlpha();
    return allocate(premultiplied.width(), premultiplied.height(), premultiplied.pixels());
}

bool Texture2D::allocate(int pixelWidth, int pixelHeight, const unsigned char* pixels)
{
    // Looks at every fourth byte, the alpha, and stops at the first that is not 255. Negative
    // sides are clamped to 0 because the size is validated only in the overload called below.
    bool opaque = pixels != nullptr;
    for (std::size_t i = 3;
         opaque && i < static_cast<std::size_t>(std::max(pixelWidth, 0)) * std::max(pixelHeight, 0) * 4; i += 4)
        opaque = pixels[i] == 255;
    return allocate(pixelWidth, pixelHeight, opaque, [&](int wide, int high) {
        if (pixels && wide == pixelWidth && high == pixelHeight) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, wide, high, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
            return;
        }
#ifdef __EMSCRIPTEN__
        // WebGL starts every texture transparent: no zeros of the screen's size in the game's memory.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, wide, high, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
#else
        // Padding and fresh render targets start transparent, never showing garbage.
        const std::vector<unsigned char> zeros(static_cast<std::size_t>(wide) * high * 4, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, wide, high, 0, GL_RGBA, GL_UNSIGNED_BYTE, zeros.data());
#endif
        // Puts the picture at the texture's origin; a 300 x 200 picture in a 512 x 256 texture
        // leaves the rest transparent.
        if (pixels)
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, pixelWidth, pixelHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    });
}

// The new texture is finished before the old one is touched, so a failure leaves the object with
// its previous texture and sizes. `fill` gets the texture's real size, which may exceed the
// requested one, and runs with the new texture bound; it must define the storage.
bool Texture2D::allocate(int pixelWidth, int pixelHeight, bool opaque, const std::function<void(int, int)>& fill)
{
    if (!GlContext::isCurrent()) {
        logError("cannot create a texture without a GL context; the host must attach one first");
        return false;
    }
    if (pixelWidth <= 0 || pixelHeight <= 0) {
        logError("cannot create a texture of %dx%d pixels", pixelWidth, pixelHeight);
        return false;
    }
    const bool npot = GlExtensions::shared().npotTextures();
    const int wide = npot ? pixelWidth : nextPowerOfTwo(pixelWidth);
    const int high = npot ? pixelHeight : nextPowerOfTwo(pixelHeight);
    const int limit = maxTextureSize();
    // Tested after rounding: 1100 pixels need 2048 where only powers of two are supported.
    if (wide > limit || high > limit) {
        logError("a texture of %dx%d pixels exceeds this GPU's limit of %d", wide, high, limit);
        return false;
    }
    // Errors left by earlier calls must not be blamed on this upload.
    while (glGetError() != GL_NO_ERROR) {
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    GlContext::stateChangedElsewhere();
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // RGBA rows are multiples of 4 bytes long, so this alignment adds no gaps between packed rows.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    fill(wide, high);
    // GL keeps the error until asked, so this one check covers everything since the loop above,
    // including what `fill` did.
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &name);
        logError("the GPU refused a texture of %dx%d pixels", wide, high);
        return false;
    }
    if (mName) {
        const GLuint old = mName;
        glDeleteTextures(1, &old);
    }
    mName = name;
    mPixelsWide = wide;
    mPixelsHigh = high;
    // Padding is transparent, so a padded texture is not opaque even if its picture is.
    mOpaque = opaque && wide == pixelWidth && high == pixelHeight;
    mContentSize = Size(static_cast<float>(pixelWidth), static_cast<float>(pixelHeight));
    // Needs mName, set just above. GL's default minifying filter expects mipmaps, and without them
    // the texture would not be complete for sampling.
    applyFilter();
    return true;
}

// Binds the texture itself and brings GL back to the wanted filter, ending any temporary switch to
// nearest.
void Texture2D::applyFilter()
{
    GlContext::stateChangedElsewhere();
    glBindTexture(GL_TEXTURE_2D, mName);
    const GLint filter = mLinear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    mSamplingNearest = !mLinear;
}

// The texture must already be bound, as nothing here binds it. mLinear is left alone, so a later
// call with false restores linear filtering; when GL already has the right filter, no call is
// made.
void Texture2D::sampleNearestForExactDraw(bool exact) const
{
    const bool nearest = exact || !mLinear;
    if (nearest == mSamplingNearest)
        return;
    const GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    mSamplingNearest = nearest;
}

// Before the texture exists only the choice is stored, and allocate applies it later.
void Texture2D::setAliasTexParameters()
{
    mLinear = false;
    if (mName)
        applyFilter();
}

// Takes effect at once or on creation, just as for setAliasTexParameters.
void Texture2D::setAntiAliasTexParameters()
{
    mLinear = true;
    if (mName)
        applyFilter();
}

} // namespace eng
