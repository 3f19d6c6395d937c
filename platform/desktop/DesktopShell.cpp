#include "platform/desktop/DesktopShell.h"

#include "app/DisplayGlobals.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/host/AppHost.h"
#include "engine/host/InputRecorder.h"
#include "platform/desktop/FramePacer.h"
#include "platform/desktop/InputMapper.h"
#include "platform/desktop/WindowPlacement.h"
#include "platform/sdl/GlSurface.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>

namespace desktop {
namespace {

// A recording is written again every ten seconds of play, so a crash keeps what came before.
constexpr long kRecordSaveSteps = 600;

// Applies one translated event, and records it when a recorder is given; false when the shell
// should quit.
bool deliver(const ShellEvent& event, eng::AppHost& host, eng::InputRecorder* recorder)
{
    switch (event.kind) {
    case ShellEvent::Kind::Touches:
        host.touches(event.phase, event.touches);
        if (recorder)
            recorder->touches(event.phase, event.touches);
        return true;
    case ShellEvent::Kind::Key:
        host.key(event.key);
        if (recorder)
            recorder->key(event.key);
        return true;
    case ShellEvent::Kind::Background:
        host.enterBackground();
        if (recorder)
            recorder->background();
        return true;
    case ShellEvent::Kind::Foreground:
        host.enterForeground();
        if (recorder)
            recorder->foreground();
        return true;
    case ShellEvent::Kind::Hover:
        host.hover(event.pointer); // not recorded: it changes nothing a replay plays
        return true;
    case ShellEvent::Kind::Quit: return false;
    case ShellEvent::Kind::Resized:
    case ShellEvent::Kind::FullscreenToggle: return true; // the window's own, handled by the loop
    }
    return true;
}

// Full screen as the shell keeps it where no window manager does it.
struct ShellFullScreen {
    // The window covers the screen by the shell's doing.
    bool filled = false;
    // Where the window goes back to.
    WindowPlacement::Area windowed;
};

// The window's new size to the input mapping, the game and the recording.
void followWindowSize(sdl::GlSurface& surface, InputMapper& input, eng::AppHost& host, eng::InputRecorder* recorder)
{
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(surface.window(), &windowWidth, &windowHeight);
    const int pixelWidth = surface.pixelWidth(), pixelHeight = surface.pixelHeight();
    input.setSizes(windowWidth, windowHeight, pixelWidth, pixelHeight);
    if (host.resize(pixelWidth, pixelHeight) && recorder)
        recorder->line("window " + std::to_string(pixelWidth) + "x" + std::to_string(pixelHeight));
}

void placeWindow(SDL_Window* window, const WindowPlacement::Area& area)
{
    SDL_SetWindowPosition(window, area.x, area.y);
    SDL_SetWindowSize(window, area.width, area.height);
}

// The window over the whole screen of its display, by the shell's doing.
void fillScreen(SDL_Window* window, ShellFullScreen& state)
{
    SDL_Rect screen{};
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &screen) != 0) {
        eng::logWarning("full screen cannot be switched on here (%s)", SDL_GetError());
        return;
    }
    placeWindow(window, WindowPlacement::Area{screen.x, screen.y, screen.w, screen.h});
    state.filled = true;
}

// F11. A window manager makes the window full screen when asked. Where none runs (a kiosk, a bare
// X session) nobody would, and SDL would report the screen's size for a window that never
// changed: the shell itself puts the window over the whole screen then, and back where it was.
void toggleFullscreen(sdl::GlSurface& surface, ShellFullScreen& state)
{
    SDL_Window* window = surface.window();
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (surface.windowManaged()) {
        if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            eng::logWarning("full screen cannot be switched %s here (%s)", full ? "off" : "on", SDL_GetError());
        return;
    }
    if (full || state.filled) {
        if (full)
            SDL_SetWindowFullscreen(window, 0);
        placeWindow(window, state.windowed);
        state.filled = false;
        return;
    }
    SDL_GetWindowPosition(window, &state.windowed.x, &state.windowed.y);
    SDL_GetWindowSize(window, &state.windowed.width, &state.windowed.height);
    fillScreen(window, state);
}

// The refresh rate the display of the window reports; 0 when it does not say.
double displayRefreshHz(SDL_Window* window)
{
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display >= 0 && SDL_GetDesktopDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 0.0;
}

} // namespace

DesktopShell::DesktopShell(Boot boot) : mBoot(std::move(boot)) {}

int DesktopShell::run(const LaunchOptions& options)
{
    // The run's own length, sleeps included, for `--stats` to set beside the frames' time.
    const auto runStart = std::chrono::steady_clock::now();
    // One gesture reaches the game once: no mouse made from touches, no touches from the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Losing focus sends the game to the background; it must not also minimise a fullscreen window.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");

    sdl::GlSurface::Options surfaceOptions;
    surfaceOptions.width = options.width;
    surfaceOptions.height = options.height;
    surfaceOptions.vsync = true;
    surfaceOptions.fullscreen = options.fullscreen;
    surfaceOptions.resizable = true;
    // All of the window on the screen, at the size asked for or the largest that fits, or where
    // the last run left it.
    float diagonalInches = options.diagonalInches;
    WindowPlacement::Area usable;
    const bool seen = sdl::GlSurface::usableDisplayArea(usable.x, usable.y, usable.width, usable.height);
    // Where the window is when not full screen: where it opens, or comes back to from full screen.
    ShellFullScreen fullScreen;
    const WindowPlacement placement =
        seen ? WindowPlacement::choose(options, usable, WindowPlacement::remembered()) : WindowPlacement{};
    fullScreen.windowed = placement.window;
    if (seen && !options.fullscreen) {
        surfaceOptions.placed = true;
        surfaceOptions.x = placement.window.x;
        surfaceOptions.y = placement.window.y;
        surfaceOptions.width = placement.window.width;
        surfaceOptions.height = placement.window.height;
        diagonalInches = placement.diagonalInches;
        TESSARI_GLOBAL_DISPLAY_DIAGONAL = diagonalInches;
        if (options.verbose)
            eng::logInfo("the window opens at %dx%d at (%d, %d), on a screen of %dx%d for windows",
                         placement.window.width, placement.window.height, placement.window.x, placement.window.y,
                         usable.width, usable.height);
    }
    std::unique_ptr<sdl::GlSurface> surface = sdl::GlSurface::open(surfaceOptions);
    if (!surface)
        return 1;
    // Asked for full screen where no window manager gives it: the shell fills the screen.
    if (seen && options.fullscreen && !surface->windowManaged()) {
        SDL_SetWindowFullscreen(surface->window(), 0);
        fillScreen(surface->window(), fullScreen);
    }

    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(surface->window(), &windowWidth, &windowHeight);
    InputMapper input(windowWidth, windowHeight, surface->pixelWidth(), surface->pixelHeight());

    eng::AppHost host;
    eng::AppHost::Config config;
    config.pointerIsMouse = true;
    config.glLoader = sdl::GlSurface::glLoader();
    config.pixelWidth = surface->pixelWidth();
    config.pixelHeight = surface->pixelHeight();
    config.createApplication = mBoot.createApplication;
    std::string error;
    if (!host.start(config, error)) {
        eng::logError("%s", error.c_str());
        return 1;
    }
    // Frames that would draw the same picture again are not drawn, and the loop swaps only after
    // a frame that drew.
    eng::Director::shared().setSkipsUnchangedFrames(true);
    std::unique_ptr<eng::InputRecorder> recorder;
    if (!options.recordPath.empty()) {
        recorder = std::make_unique<eng::InputRecorder>(options.recordPath);
        recorder->begin(options.seed, surface->pixelWidth(), surface->pixelHeight(), diagonalInches,
                        options.recordingOrigin);
        recorder->saveEvery(kRecordSaveSteps);
    }
    // The headless driver runs one step as it boots, before the script's first line, and one
    // after its `game` line; the window runs them too, so its recording replays step for step.
    host.step();
    if (mBoot.afterLaunch) {
        error = mBoot.afterLaunch();
        if (!error.empty()) {
            eng::logError("%s", error.c_str());
            host.shutdown();
            return 1;
        }
        if (recorder)
            recorder->line(mBoot.afterLaunchLine);
        host.step();
    }
    // The autoplayer's fingers go where a player's go: the host, and the recording.
    std::function<void()> autoplayStep;
    if (options.autoplay) {
        if (mBoot.makeAutoplayer) {
            autoplayStep =
                mBoot.makeAutoplayer([&](eng::TouchPhase phase, const std::vector<eng::TouchInput>& touches) {
                    ShellEvent event;
                    event.kind = ShellEvent::Kind::Touches;
                    event.phase = phase;
                    event.touches = touches;
                    deliver(event, host, recorder.get());
                });
        } else {
            eng::logWarning("--autoplay: this build has no autoplayer; playing by hand");
        }
    }
    // From here every step is counted by the recording, and the autoplayer plays before each:
    // the game it sees does not depend on how many frames the window managed.
    host.setStepHooks(autoplayStep, [&] {
        if (recorder)
            recorder->frame();
    });

    FramePacer pacer(displayRefreshHz(surface->window()), options.fpsCap);
    bool pacingJudged = false, displayPaced = false;
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    const auto clock = [&] { return static_cast<double>(SDL_GetPerformanceCounter()) / ticksPerSecond; };
    double last = clock();
    bool running = true;
    const auto handle = [&](const SDL_Event& event) {
        for (const ShellEvent& shellEvent : input.map(event)) {
            if (shellEvent.kind == ShellEvent::Kind::Resized)
                followWindowSize(*surface, input, host, recorder.get());
            else if (shellEvent.kind == ShellEvent::Kind::FullscreenToggle)
                toggleFullscreen(*surface, fullScreen);
            else
                running = deliver(shellEvent, host, recorder.get()) && running;
        }
    };
    while (running && !host.hasEnded()) {
        SDL_Event event;
        if (!host.wantsFrames()) {
            // In the background nothing moves: sleep until the window system has news.
            if (SDL_WaitEvent(&event))
                handle(event);
            last = clock();
            pacer.restart();
        }
        while (running && SDL_PollEvent(&event))
            handle(event);
        if (!running || !host.wantsFrames())
            continue;

        const double now = clock();
        const eng::AppHost::FrameResult frame = host.frame(now - last);
        last = now;
        if (host.hasEnded())
            break;
        if (!frame.drawn) {
            if (!autoplayStep && !host.hasPendingWork()) {
                // Settled: no step can change anything, so sleep until the window system has
                // news (a tap is drawn in the frame right after it).
                if (SDL_WaitEvent(&event))
                    handle(event);
                host.skipIdleTime();
                pacer.restart();
                last = clock();
                continue;
            }
            // Nothing new to show: no swap, and no frame until the next step falls due or
            // input comes, whichever is first.
            const int waitMs = static_cast<int>(std::ceil(host.secondsToNextStep() * 1000.0));
            if (waitMs > 0 && SDL_WaitEventTimeout(&event, waitMs))
                handle(event);
            continue;
        }
        surface->swap();
        const double sleep = pacer.afterSwap(clock());
        if (options.verbose && pacer.judged() && (!pacingJudged || pacer.displayPaces() != displayPaced)) {
            pacingJudged = true;
            displayPaced = pacer.displayPaces();
            eng::logInfo("%.0f frames a second at most: %s", 1.0 / pacer.periodSeconds(),
                         displayPaced ? "the display paces the swaps"
                                      : "frames come faster than the display's rate, so the loop sleeps");
        }
        if (sleep > 0.0)
            std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
    }

    if (options.stats)
        eng::logInfo("%s", host.stats()
                               .text(std::chrono::duration<double>(std::chrono::steady_clock::now() - runStart).count())
                               .c_str());
    // The next run opens the window where this one leaves it (a full-screen one keeps the last).
    if (seen && (SDL_GetWindowFlags(surface->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) == 0 && !fullScreen.filled) {
        WindowPlacement::Area window;
        SDL_GetWindowPosition(surface->window(), &window.x, &window.y);
        SDL_GetWindowSize(surface->window(), &window.width, &window.height);
        WindowPlacement::remember(window);
    }
    host.shutdown();
    if (recorder) {
        const std::string problem = recorder->save();
        if (!problem.empty()) {
            eng::logError("%s; the run is not recorded", problem.c_str());
            return 1;
        }
    }
    return 0;
}

} // namespace desktop
