#include "platform/sdl/GlSurface.h"

#include <SDL.h>

#include "engine/base/CapturedStderr.h"
#include "engine/base/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Last: Xlib's macros (None, Status, ...) would clash with names in the headers above.
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace sdl {
namespace {

// Both are reference counts inside SDL; with the library already loaded, loading it again only
// counts, so the driver chosen for the first surface stays the one in use.
void holdGlLibraryUntilExit()
{
    // Holding the library alone would not be enough, because shutting down the video subsystem
    // takes its driver with it. The extra video reference keeps the count above zero after the
    // destructor gives back its own.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || SDL_GL_LoadLibrary(nullptr) != 0)
        eng::logWarning("cannot hold the GL driver loaded (%s)", SDL_GetError());
}

} // namespace

void GlSurface::forceHeadlessDrivers()
{
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    // SDL would turn Ctrl-C and SIGTERM into a quit event that a headless run never reads; the
    // driver's own handlers stop the run instead.
    SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_OVERRIDE);
}

namespace {

// SDL falls back to drivers that show nothing when no display answers; a window there would run
// a game nobody sees until it is killed. Unless they were asked for by name.
bool showsNothing(const char* driver)
{
    if (!driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0))
        return false;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return !asked || std::strstr(asked, driver) == nullptr;
}

} // namespace

std::unique_ptr<GlSurface> GlSurface::open(const Options& options)
{
    // The window systems SDL tries in turn print their own complaints when they find no server;
    // when one starts they are passed on, when none does the line below says it all.
    eng::CapturedStderr triedDrivers;
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    const std::string said = triedDrivers.release();
    if (!started) {
        eng::logError("cannot start SDL video (%s); on a machine without a display set SDL_VIDEODRIVER=offscreen",
                      SDL_GetError());
        return nullptr;
    }
    if (!options.hidden && showsNothing(SDL_GetCurrentVideoDriver())) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        eng::logError("no display to open a window on (is DISPLAY or WAYLAND_DISPLAY set?); without one, "
                      "run a script with --headless --script FILE");
        return nullptr;
    }
    if (!said.empty())
        std::fputs(said.c_str(), stderr);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // 2D drawing in order needs no depth or stencil buffer; SDL asks for a 16-bit depth buffer
    // by default, 6 MB at 2048 x 1536 that nothing reads.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden)
        flags |= SDL_WINDOW_HIDDEN;
    if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options.resizable)
        flags |= SDL_WINDOW_RESIZABLE;

    std::unique_ptr<GlSurface> surface(new GlSurface());
    surface->mWindow =
        SDL_CreateWindow(options.title.c_str(), options.placed ? options.x : SDL_WINDOWPOS_CENTERED,
                         options.placed ? options.y : SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!surface->mWindow) {
        eng::logError("cannot create a %dx%d window (%s)", options.width, options.height, SDL_GetError());
        return nullptr;
    }
    surface->mContext = SDL_GL_CreateContext(surface->mWindow);
    if (!surface->mContext) {
        eng::logError("cannot create an OpenGL ES 1.1 context (%s); is libgles (Mesa) installed?", SDL_GetError());
        return nullptr;
    }
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync)
        eng::logWarning("vsync is not available here (%s); frames are paced by the timer", SDL_GetError());
    holdGlLibraryUntilExit();
    surface->makeCurrent();
    return surface;
}

GlSurface::~GlSurface()
{
    // Either handle is null when open() gave up halfway. The context goes before its window, and
    // the video reference last.
    if (mContext)
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(mContext));
    if (mWindow)
        SDL_DestroyWindow(mWindow);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool GlSurface::usableDisplayArea(int& x, int& y, int& width, int& height)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    SDL_Rect area{};
    // An unseen window (the offscreen or dummy driver) has no screen to keep on.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool unseen = !driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
    const bool known = !unseen && SDL_GetDisplayUsableBounds(0, &area) == 0 && area.w > 0 && area.h > 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!known)
        return false;
    x = area.x;
    y = area.y;
    width = area.w;
    height = area.h;
    return true;
}

void GlSurface::resize(int width, int height)
{
    SDL_SetWindowSize(mWindow, width, height);
}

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

bool GlSurface::windowManaged() const
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(mWindow, &info) || info.subsystem != SDL_SYSWM_X11)
        return true;
    Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* value = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &left, &value);
    if (value)
        XFree(value);
    return status == Success && type == XA_WINDOW && count == 1;
}

void GlSurface::makeCurrent()
{
    SDL_GL_MakeCurrent(mWindow, static_cast<SDL_GLContext>(mContext));
}

void GlSurface::swap()
{
    SDL_GL_SwapWindow(mWindow);
}

bool GlSurface::hasVsync() const
{
    return SDL_GL_GetSwapInterval() != 0;
}

eng::GlProcLoader GlSurface::glLoader()
{
    return &SDL_GL_GetProcAddress;
}

} // namespace sdl
