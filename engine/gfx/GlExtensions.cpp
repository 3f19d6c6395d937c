/*
 * Reads the current context's extension string into a flag for texture sizes and five framebuffer
 * function pointers, held in one shared object. A probe first wipes the previous context's
 * answers, so pointers from a dead context are not kept even when no context is current. The
 * framebuffer pointers count as present only as a set, and genFramebuffers stands for the whole
 * set in hasFramebuffers().
 */
#include "engine/gfx/GlExtensions.h"

#include <GLES/gl.h>

#include "engine/gfx/GlContext.h"

#include <cstring>

namespace eng {
namespace {

bool hasExtension(const char* extensions, const char* name)
{
    if (!extensions)
        return false;
    const std::size_t length = std::strlen(name);
    // A hit inside a longer name does not count: searching "GL_A" in "GL_AB GL_A" first lands on
    // "GL_AB", fails the end test, and goes on from the next character.
    for (const char* p = std::strstr(extensions, name); p; p = std::strstr(p + 1, name)) {
        const bool startsWord = p == extensions || p[-1] == ' ';
        const bool endsWord = p[length] == ' ' || p[length] == '\0';
        if (startsWord && endsWord)
            return true;
    }
    return false;
}

template <class F>
F lookUp(const char* name)
{
    return reinterpret_cast<F>(GlContext::procAddress(name));
}

} // namespace

GlExtensions& GlExtensions::shared()
{
    static GlExtensions extensions;
    return extensions;
}

void GlExtensions::probe()
{
    mNpot = false;
    genFramebuffers = nullptr;
    deleteFramebuffers = nullptr;
    bindFramebuffer = nullptr;
    framebufferTexture2D = nullptr;
    checkFramebufferStatus = nullptr;
    if (!GlContext::isCurrent())
        return;
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    mNpot =
        hasExtension(extensions, "GL_OES_texture_npot") || hasExtension(extensions, "GL_ARB_texture_non_power_of_two");
    if (hasExtension(extensions, "GL_OES_framebuffer_object")) {
        genFramebuffers = lookUp<GenFramebuffers>("glGenFramebuffersOES");
        deleteFramebuffers = lookUp<DeleteFramebuffers>("glDeleteFramebuffersOES");
        bindFramebuffer = lookUp<BindFramebuffer>("glBindFramebufferOES");
        framebufferTexture2D = lookUp<FramebufferTexture2D>("glFramebufferTexture2DOES");
        checkFramebufferStatus = lookUp<CheckFramebufferStatus>("glCheckFramebufferStatusOES");
        // With one entry point missing, clearing genFramebuffers makes hasFramebuffers() false, so
        // callers that ask first never reach a null pointer.
        if (!deleteFramebuffers || !bindFramebuffer || !framebufferTexture2D || !checkFramebufferStatus)
            genFramebuffers = nullptr;
    }
}

} // namespace eng
