#pragma once

// GlSurface: an SDL2 window with an OpenGL ES 1.1 context, current on the calling thread.
// Implements: window creation (shown, hidden or fullscreen), vsync on request, the drawable size,
// buffer swaps, the GL loader the engine is handed (eng::GlContext). With SDL_VIDEODRIVER=offscreen
// it runs headless on Mesa's software GLES 1.1. The GL driver SDL loads stays loaded until the
// process ends, whatever surfaces come and go: unloading Mesa mid-run would leave its own
// allocations unattributed (the leak checker would charge them to us), and loading it again for
// the next surface is wasted time.
// Does not implement: input events (the shells pump SDL themselves), when to resize, several
// windows at once, attaching itself to the engine (its host does that).
// Depends on: SDL2 video; Xlib, to ask an X server whether a window manager runs.

#include <memory>
#include <string>

#include "engine/gfx/GlContext.h"

struct SDL_Window;

namespace sdl {

class GlSurface {
public:
    struct Options {
        std::string title = "Tessarix";
        int width = 1280;
        int height = 720;
        bool vsync = false;
        bool hidden = false;
        bool fullscreen = false;
        // The window manager may resize it (the shell follows).
        bool resizable = false;
        // Where the window's top-left goes, in the display's coordinates; centred when not given.
        bool placed = false;
        int x = 0;
        int y = 0;
    };

    // The part of the first display that windows may use (without panels and docks), in window
    // units; false when the video driver cannot say or shows nothing (offscreen).
    static bool usableDisplayArea(int& x, int& y, int& width, int& height);

    // Null, after one stderr line saying what failed, when SDL or the GLES 1.1 context cannot be
    // created. The new context is current.
    static std::unique_ptr<GlSurface> open(const Options& options);
    // Headless means no window and no sound card, whatever the environment says. Call before
    // the first surface opens or audio starts.
    static void forceHeadlessDrivers();

    ~GlSurface();
    GlSurface(const GlSurface&) = delete;
    GlSurface& operator=(const GlSurface&) = delete;

    SDL_Window* window() const { return mWindow; }
    // Size of the drawable in pixels.
    int pixelWidth() const;
    int pixelHeight() const;
    // Asks for a window of `width` × `height` (the drawable follows; the offscreen driver's too).
    void resize(int width, int height);
    void makeCurrent();
    void swap();
    // True when vsync was asked for and SDL could switch it on.
    bool hasVsync() const;
    // Whether a window manager looks after the window, one that honours a request for full
    // screen: on X11 one that follows the desktop's conventions (it names its window on the
    // root); true on every other video driver.
    bool windowManaged() const;
    // SDL's GL entry-point look-up, for eng::GlContext::attach.
    static eng::GlProcLoader glLoader();

private:
    GlSurface() = default;

    // Both owned, destroyed with the surface.
    SDL_Window* mWindow = nullptr;
    void* mContext = nullptr; // an SDL_GLContext
};

} // namespace sdl
