#pragma once

// GlSurface: an SDL2 window with an OpenGL ES 1.1 context, current on the calling thread.
// Implements: window creation (shown, hidden or fullscreen), vsync on request, the drawable size,
// buffer swaps. With SDL_VIDEODRIVER=offscreen it runs headless on Mesa's software GLES 1.1.
// Does not implement: input events (the shells pump SDL themselves), resizing policies, several
// windows at once.
// Depends on: SDL2 video.

#include <memory>
#include <string>

struct SDL_Window;

namespace eng {

class GlSurface {
public:
    struct Options {
        std::string title = "Tessarix";
        int width = 1280;
        int height = 720;
        bool vsync = false;
        bool hidden = false;
        bool fullscreen = false;
    };

    // Null, after one stderr line saying what failed, when SDL or the GLES 1.1 context cannot be
    // created.
    static std::unique_ptr<GlSurface> open(const Options& options);

    ~GlSurface();
    GlSurface(const GlSurface&) = delete;
    GlSurface& operator=(const GlSurface&) = delete;

    SDL_Window* window() const { return mWindow; }
    // Size of the drawable in pixels.
    int pixelWidth() const;
    int pixelHeight() const;
    void makeCurrent();
    void swap();
    // True when a GL context is current on this thread (GL objects can be created).
    static bool hasCurrentContext();

private:
    GlSurface() = default;

    // Both owned, destroyed with the surface.
    SDL_Window* mWindow = nullptr;
    void* mContext = nullptr; // an SDL_GLContext
};

} // namespace eng
