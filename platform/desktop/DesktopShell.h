#pragma once

// DesktopShell: tessarix in a window, as a phone would run it.
// Implements: an SDL2 window with a GLES 1.1 context and vsync (timer pacing where vsync is
// missing), the director sized to the drawable, the application launched through AppFactory,
// input and lifecycle through InputMapper, a frame per loop with the measured time, and a loop
// that sleeps on SDL_WaitEvent while the director's animation is stopped (in the background).
// Quits when the window closes or the director ends.
// Does not implement: resizing (the window keeps the size of the device it stands in for),
// a re-created GL context (SDL keeps ours alive on the desktop).
// Depends on: SDL2, GlSurface, GlesRenderer, Director, Application.

#include "driver/AppBoot.h"
#include "platform/desktop/LaunchOptions.h"

namespace desktop {

class DesktopShell {
public:
    explicit DesktopShell(driver::AppBoot boot);

    // Runs until the player quits; the process exit code (0, or 1 when nothing could start).
    int run(const LaunchOptions& options);

private:
    driver::AppBoot mBoot;
};

} // namespace desktop
