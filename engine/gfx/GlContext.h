#pragma once

// GlContext: how the engine learns that an OpenGL ES 1.1 context is current, and where its entry
// points are. The host owns the context (an SDL window on the desktop, EGL on a phone); it hands
// the engine a loader when the context becomes current and takes it back before destroying it.
// Implements: the hand-over, the "is there a context" question GL objects ask before freeing
// their names, the look-up of extension entry points through the host's loader.
// Does not implement: creating, sharing or switching contexts; several threads.
// Depends on: nothing beyond the host's loader.

namespace eng {

// Finds a GL entry point by name (SDL's or EGL's proc-address look-up); null when missing.
using GlProcLoader = void* (*)(const char* name);

class GlContext {
public:
    // Called by the host once its context is current on this thread. Extensions are probed
    // again, since a new context may offer others.
    static void attach(GlProcLoader loader);
    // Called by the host before it destroys the context: GL objects freed afterwards skip
    // their GL calls, as their names died with the context.
    static void detach();
    static bool isCurrent();
    // The entry point `name`, or null without a context or when the driver lacks it.
    static void* procAddress(const char* name);

    // Code that changes GL state behind the renderer's back (texture uploads bind textures,
    // framebuffer set-up clears) says so here; the renderer, which skips state GL already holds,
    // sets its state afresh when the count has moved. A new context counts as a change too.
    static void stateChangedElsewhere();
    static unsigned stateChanges();
};

} // namespace eng
