#pragma once

// GlExtensions: what the current GLES 1.1 context offers beyond the core, looked up once.
// Implements: the NPOT-texture check and the GL_OES_framebuffer_object entry points (fetched
// through SDL_GL_GetProcAddress, as eglGetProcAddress would on a phone).
// Does not implement: any other extension.
// Depends on: SDL2 video, a current GL context when first used.

namespace eng {

class GlExtensions {
public:
    using GenFramebuffers = void (*)(int n, unsigned* names);
    using DeleteFramebuffers = void (*)(int n, const unsigned* names);
    using BindFramebuffer = void (*)(unsigned target, unsigned name);
    using FramebufferTexture2D = void (*)(unsigned target, unsigned attachment, unsigned textarget, unsigned texture, int level);
    using CheckFramebufferStatus = unsigned (*)(unsigned target);

    // Looked up on the first use while a GL context is current.
    static GlExtensions& shared();

    // Textures of any size; otherwise they are padded to powers of two.
    bool npotTextures() const { return mNpot && !mForcePowerOfTwo; }
    // Tests use this to exercise the padding path on a driver that has NPOT textures.
    void setForcePowerOfTwo(bool force) { mForcePowerOfTwo = force; }

    bool hasFramebuffers() const { return genFramebuffers != nullptr; }
    GenFramebuffers genFramebuffers = nullptr;
    DeleteFramebuffers deleteFramebuffers = nullptr;
    BindFramebuffer bindFramebuffer = nullptr;
    FramebufferTexture2D framebufferTexture2D = nullptr;
    CheckFramebufferStatus checkFramebufferStatus = nullptr;

private:
    GlExtensions() = default;
    void probe();

    bool mProbed = false;
    bool mNpot = false;
    bool mForcePowerOfTwo = false;
};

} // namespace eng
