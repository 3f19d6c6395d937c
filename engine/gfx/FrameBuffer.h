#pragma once

// FrameBuffer: an offscreen GL framebuffer whose colour attachment is a texture.
// Implements: creation through GL_OES_framebuffer_object with a premultiplied RGBA texture.
// Does not implement: depth or stencil attachments, multisampling, re-creation after context loss
// (a render texture's content is transient; make a new one).
// Depends on: GlExtensions, Texture2D, a current GL context.

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace eng {

class Texture2D;

class FrameBuffer : public Ref {
public:
    // A target of the given pixel size. Fails (logged) without framebuffer support or when the
    // driver rejects the attachment.
    bool init(int pixelWidth, int pixelHeight);

    unsigned name() const { return mName; }
    Texture2D* texture() const { return mTexture.get(); }
    int pixelWidth() const { return mPixelWidth; }
    int pixelHeight() const { return mPixelHeight; }

    FrameBuffer() = default;

protected:
    ~FrameBuffer() override;

private:
    unsigned mName = 0;
    RefPtr<Texture2D> mTexture;
    int mPixelWidth = 0;
    int mPixelHeight = 0;
};

} // namespace eng
