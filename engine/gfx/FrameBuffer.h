#pragma once

// FrameBuffer: an offscreen GL framebuffer whose colour attachment is a texture.
// Implements: creation through GL_OES_framebuffer_object with a premultiplied RGBA texture.
// Implements too: making the target again, the same size and texture object, in a new context.
// Does not implement: depth or stencil attachments, multisampling, keeping the picture across a
// lost context (it comes back transparent; its owner draws it again).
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
    // After the GL context was re-created: a new framebuffer and a new (transparent) upload of
    // the same texture object, so sprites showing it keep working. The old names died with the
    // old context and are not deleted. False (logged) when the new context refuses it.
    bool recreate();

    unsigned name() const { return mName; }
    Texture2D* texture() const { return mTexture.get(); }
    int pixelWidth() const { return mPixelWidth; }
    int pixelHeight() const { return mPixelHeight; }

    FrameBuffer() = default;

protected:
    ~FrameBuffer() override;

private:
    // A new framebuffer drawing into `texture`, cleared; mName on success.
    bool attach(const Texture2D& texture, int pixelWidth, int pixelHeight);

    unsigned mName = 0;
    RefPtr<Texture2D> mTexture;
    int mPixelWidth = 0;
    int mPixelHeight = 0;
};

} // namespace eng
