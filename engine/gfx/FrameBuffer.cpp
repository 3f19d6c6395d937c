/*
 * Makes a texture that GL can draw into. init() creates the texture, recreate() reloads it after
 * the context was lost, and both pass it to attach(), which builds, tests and clears the
 * framebuffer around it. mName is set only from a complete framebuffer.
 */
#include "engine/gfx/FrameBuffer.h"

#include <GLES/gl.h>
#include <GLES/glext.h>

#include "engine/base/Log.h"
#include "engine/gfx/GlContext.h"
#include "engine/gfx/GlExtensions.h"
#include "engine/gfx/Texture2D.h"

namespace eng {

// GL calls need a current context, so without one the name is dropped and not deleted.
FrameBuffer::~FrameBuffer()
{
    const GlExtensions& gl = GlExtensions::shared();
    if (mName && gl.hasFramebuffers() && GlContext::isCurrent()) {
        const GLuint name = mName;
        gl.deleteFramebuffers(1, &name);
    }
}

bool FrameBuffer::init(int pixelWidth, int pixelHeight)
{
    if (!GlContext::isCurrent()) {
        logError("cannot create a render texture without a GL context; the host must attach one first");
        return false;
    }
    if (!GlExtensions::shared().hasFramebuffers()) {
        logError("render textures need GL_OES_framebuffer_object, which this GL context lacks");
        return false;
    }
    const auto texture = RefPtr<Texture2D>::adopt(new Texture2D());
    // The members below are set only after both steps succeed.
    if (!texture->init(pixelWidth, pixelHeight) || !attach(*texture, pixelWidth, pixelHeight))
        return false;
    mTexture = texture;
    mPixelWidth = pixelWidth;
    mPixelHeight = pixelHeight;
    return true;
}

bool FrameBuffer::recreate()
{
    mName = 0; // died with the old context; deleting it could hit an object of the new one
    if (!mTexture || !GlExtensions::shared().hasFramebuffers())
        return false;
    // The reload must come first, because attach() binds the texture by its GL name.
    return mTexture->reload() && attach(*mTexture, mPixelWidth, mPixelHeight);
}

bool FrameBuffer::attach(const Texture2D& texture, int pixelWidth, int pixelHeight)
{
    const GlExtensions& gl = GlExtensions::shared();
    GlContext::stateChangedElsewhere();
    GLint previous = 0;
    // The caller's binding is put back on success and failure alike.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &previous);
    GLuint name = 0;
    gl.genFramebuffers(1, &name);
    gl.bindFramebuffer(GL_FRAMEBUFFER_OES, name);
    gl.framebufferTexture2D(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, texture.name(), 0);
    const GLenum status = gl.checkFramebufferStatus(GL_FRAMEBUFFER_OES);
    // Clearing an incomplete framebuffer would be a GL error.
    if (status == GL_FRAMEBUFFER_COMPLETE_OES) {
        // A new target starts transparent.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // Comes before the delete below, since deleting the bound framebuffer would make GL fall back
    // to binding 0.
    gl.bindFramebuffer(GL_FRAMEBUFFER_OES, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE_OES) {
        gl.deleteFramebuffers(1, &name);
        logError("the GPU cannot render into a %dx%d texture (framebuffer status 0x%x)", pixelWidth, pixelHeight,
                 status);
        return false;
    }
    mName = name;
    return true;
}

} // namespace eng
