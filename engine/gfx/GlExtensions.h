#pragma once

// GlExtensions: what the current GLES 1.1 context offers beyond the core, looked up once.
// Implements: the NPOT-texture check and the GL_OES_framebuffer_object entry points (fetched
// through the loader the host handed to GlContext).
// Does not implement: any other extension.
// Depends on: GlContext; probed when a host attaches its context.

namespace eng {

class GlExtensions {
public:
    using GenFramebuffers = void (*)(int n, unsigned* names);
    using DeleteFramebuffers = void (*)(int n, const unsigned* names);
    using BindFramebuffer = void (*)(unsigned target, unsigned name);
    using FramebufferTexture2D = void (*)(unsigned target, unsigned attachment, unsigned textarget, unsigned texture,
                                          int level);
    using CheckFramebufferStatus = unsigned (*)(unsigned target);

    // What the attached context offers; nothing before a host attached one.
    static GlExtensions& shared();
    // Looks everything up again in the current context (GlContext::attach calls it).
    void probe();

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

    bool mNpot = false;
    bool mForcePowerOfTwo = false;
};

} // namespace eng
