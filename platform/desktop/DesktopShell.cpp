#include "platform/desktop/DesktopShell.h"

#include "driver/GlLibraryHold.h"
#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/gfx/GlSurface.h"
#include "engine/gfx/GlesRenderer.h"
#include "engine/gfx/TextureCache.h"
#include "platform/desktop/InputMapper.h"

#include <SDL.h>

#include <memory>

namespace desktop {
namespace {

// Applies one translated event; false when the shell should quit.
bool deliver(const ShellEvent& event, eng::Application& application)
{
    eng::Director& director = eng::Director::shared();
    switch (event.kind) {
    case ShellEvent::Kind::Touches:
        director.handleTouches(event.phase, event.touches);
        return true;
    case ShellEvent::Kind::Key:
        director.handleKey(event.key);
        return true;
    case ShellEvent::Kind::Background:
        application.applicationDidEnterBackground();
        return true;
    case ShellEvent::Kind::Foreground:
        application.applicationWillEnterForeground();
        return true;
    case ShellEvent::Kind::Quit:
        return false;
    }
    return true;
}

} // namespace

DesktopShell::DesktopShell(driver::AppBoot boot) : mBoot(std::move(boot)) {}

int DesktopShell::run(const LaunchOptions& options)
{
    // One gesture reaches the game once: no mouse made from touches, no touches from the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Losing focus sends the game to the background; it must not also minimise a fullscreen window.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");

    eng::GlSurface::Options surfaceOptions;
    surfaceOptions.width = options.width;
    surfaceOptions.height = options.height;
    surfaceOptions.vsync = true;
    surfaceOptions.fullscreen = options.fullscreen;
    std::unique_ptr<eng::GlSurface> surface = eng::GlSurface::open(surfaceOptions);
    if (!surface)
        return 1;
    driver::GlLibraryHold::untilExit();
    surface->makeCurrent();
    const bool vsync = SDL_GL_GetSwapInterval() != 0;

    auto renderer = std::make_unique<eng::GlesRenderer>(surface->pixelWidth(), surface->pixelHeight());
    eng::Director& director = eng::Director::shared();
    director.setWinSize(eng::Size(static_cast<float>(surface->pixelWidth()), static_cast<float>(surface->pixelHeight())));
    director.setRenderer(renderer.get());

    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(surface->window(), &windowWidth, &windowHeight);
    InputMapper input(windowWidth, windowHeight, surface->pixelWidth(), surface->pixelHeight());

    std::unique_ptr<eng::Application> application(mBoot.createApplication());
    if (!application || !application->launch()) {
        eng::logError("the application did not launch");
        director.reset();
        return 1;
    }
    if (options.autoplay) {
        if (mBoot.startAutoplay)
            mBoot.startAutoplay();
        else
            eng::logWarning("--autoplay: this build has no autoplayer; playing by hand");
    }

    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    bool running = true;
    const auto handle = [&](const SDL_Event& event) {
        for (const ShellEvent& shellEvent : input.map(event))
            running = deliver(shellEvent, *application) && running;
    };
    while (running && !director.hasEnded()) {
        SDL_Event event;
        if (!director.isAnimating()) {
            // In the background nothing moves: sleep until the window system has news.
            if (SDL_WaitEvent(&event))
                handle(event);
            last = SDL_GetPerformanceCounter();
        }
        while (running && SDL_PollEvent(&event))
            handle(event);
        if (!running || !director.isAnimating())
            continue;

        const Uint64 now = SDL_GetPerformanceCounter();
        const float dt = static_cast<float>((now - last) / ticksPerSecond);
        last = now;
        director.mainLoop(dt);
        surface->swap();
        if (!vsync) {
            const double spent = (SDL_GetPerformanceCounter() - now) / ticksPerSecond;
            const double wait = director.animationInterval() - spent;
            if (wait > 0.001)
                SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        }
    }

    director.reset();
    application.reset();
    director.setRenderer(nullptr);
    eng::TextureCache::shared().removeAll();
    return 0;
}

} // namespace desktop
