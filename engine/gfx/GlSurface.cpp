/*
 * Starts SDL video, creates a window and then a GL context for it, and releases the three in
 * reverse order. The constructor is private, so open() is the way in, and the object it returns
 * keeps SDL's video subsystem running for its whole life. The other member functions hand the
 * stored window and context to SDL.
 */
#include "engine/gfx/GlSurface.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace eng {

std::unique_ptr<GlSurface> GlSurface::open(const Options& options)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logError("cannot start SDL video (%s); on a machine without a display set SDL_VIDEODRIVER=offscreen",
                 SDL_GetError());
        return nullptr;
    }
    // Attributes have to be set before SDL_CreateWindow, because SDL picks the window's pixel
    // format from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden)
        flags |= SDL_WINDOW_HIDDEN;
    if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    // From here on an early return runs the destructor, which releases whatever exists by then and
    // the video subsystem.
    std::unique_ptr<GlSurface> surface(new GlSurface());
    surface->mWindow = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, flags);
    if (!surface->mWindow) {
        logError("cannot create a %dx%d window (%s)", options.width, options.height, SDL_GetError());
        return nullptr;
    }
    surface->mContext = SDL_GL_CreateContext(surface->mWindow);
    if (!surface->mContext) {
        logError("cannot create an OpenGL ES 1.1 context (%s); is libgles (Mesa) installed?", SDL_GetError());
        return nullptr;
    }
    // The interval applies to the current context, which SDL_GL_CreateContext has just made this
    // one.
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync)
        logWarning("vsync is not available here (%s); frames are paced by the timer", SDL_GetError());
    return surface;
}

GlSurface::~GlSurface()
{
    if (mContext)
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(mContext));
    if (mWindow)
        SDL_DestroyWindow(mWindow);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// With high DPI allowed the drawable can be larger than the window size asked for, e.g. 2560 for a
// width of 1280.
int GlSurface::pixelWidth() const
{
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(mWindow, &w, &h);
    return w;
}

int GlSurface::pixelHeight() const
{
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(mWindow, &w, &h);
    return h;
}

void GlSurface::makeCurrent()
{
    SDL_GL_MakeCurrent(mWindow, static_cast<SDL_GLContext>(mContext));
}

void GlSurface::swap()
{
    SDL_GL_SwapWindow(mWindow);
}

bool GlSurface::hasCurrentContext()
{
    return SDL_GL_GetCurrentContext() != nullptr;
}

} // namespace eng
