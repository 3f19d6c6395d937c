#pragma once

// The hidden GLES 1.1 window for test programs whose objects need a GL context (textures,
// drawing); under ctest SDL's offscreen driver provides it.

#include "engine/gfx/GlContext.h"
#include "platform/sdl/GlSurface.h"

namespace testsupport {

// The program's one window, opened on the first call at the size that call asks for and handed
// to the engine as its GL context; later calls get the same window. Null when no GLES 1.1
// context can be made. Never closed: closing would unload the GL driver before the leak check at
// exit, and the driver's own allocations would then show up as ours.
inline sdl::GlSurface* hiddenGlSurface(int width = 320, int height = 240)
{
    static sdl::GlSurface* const opened = [width, height] {
        sdl::GlSurface::Options options;
        options.title = "tessarix tests";
        options.width = width;
        options.height = height;
        options.hidden = true;
        sdl::GlSurface* surface = sdl::GlSurface::open(options).release();
        if (surface)
            eng::GlContext::attach(sdl::GlSurface::glLoader());
        return surface;
    }();
    return opened;
}

} // namespace testsupport
