#pragma once

// DesktopShell: tessarix in a window, as a phone would run it.
// Implements: an SDL2 window with a GLES 1.1 context and vsync, paced by FramePacer to the
// display's rate (60 Hz when it does not say) or the --fps cap, sleeping where the swap does not
// wait, the application started and stopped by an AppHost, input and lifecycle through
// InputMapper, a frame per loop with the measured time, and a loop that sleeps on SDL_WaitEvent
// while the director's animation is stopped (in the background); with --record, the run's input
// written as a driver script, its frames stepped at exactly 1/60 s so the replay plays the same
// game. Quits when the window closes or the director ends.
// The window can be resized and made full screen (F11, --fullscreen); the game lays itself out
// again for every new size, and a recording keeps each as a `window` line.
// Does not implement: a re-created GL context (SDL keeps ours alive on the desktop).
// Depends on: SDL2, sdl::GlSurface, eng::AppHost.

#include "engine/director/TouchInput.h"

#include <functional>
#include <string>
#include <vector>

#include "platform/desktop/LaunchOptions.h"

namespace eng {
class Application;
}

namespace desktop {

class DesktopShell {
public:
    // What the window runs.
    struct Boot {
        // A new application object; its constructor makes it the shared one.
        std::function<eng::Application*()> createApplication;
        // The autoplayer (--autoplay): takes where its touches go and returns its step, called
        // once before every frame. Empty when this build has none.
        using TouchDelivery = std::function<void(eng::TouchPhase, const std::vector<eng::TouchInput>&)>;
        std::function<std::function<void()>(TouchDelivery)> makeAutoplayer;
        // Runs once the application has launched (a game asked for on the command line); a
        // message means it failed, and the shell stops with exit code 1. May be empty.
        std::function<std::string()> afterLaunch;
        // The driver script line that does what afterLaunch did, for a recording.
        std::string afterLaunchLine;
    };

    explicit DesktopShell(Boot boot);

    // Runs until the player quits; the process exit code (0, or 1 when nothing could start or the
    // recording could not be written at the end).
    int run(const LaunchOptions& options);

private:
    Boot mBoot;
};

} // namespace desktop
