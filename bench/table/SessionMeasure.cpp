/*
 * Runs the game's window inside this process and samples frame count, CPU time and clock at four
 * moments: the first two bracket a stretch on the main menu, the last two a stretch after a
 * minimise event. The main thread counts frames through the scheduler while SDL's timer thread
 * takes the samples and finally pushes the quit event that ends the shell's run. Only then does
 * run() turn the differences between samples into rates.
 */
#include "SessionMeasure.h"

#include "driver/AppFactory.h"
#include "engine/director/Director.h"
#include "platform/desktop/DesktopShell.h"
#include "platform/desktop/LaunchOptions.h"

#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <tuple>

namespace benchtable {

namespace {

// Boot and the fade into the menu, then two stretches of three seconds each.
constexpr Uint32 kMenuStartMs = 2000;
constexpr Uint32 kStretchMs = 3000;

// Shared between the main thread (frames) and SDL's timer thread (the samples).
struct Samples {
    // Atomic because the main thread adds while the timer thread reads; the arrays are written by
    // the timer thread alone.
    std::atomic<long> frames{0};
    double cpu[4] = {};
    long frameAt[4] = {};
    Uint64 ticksAt[4] = {};
};

double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void pushWindowEvent(Uint8 what)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    SDL_PushEvent(&event);
}

void sample(Samples& samples, int index)
{
    samples.cpu[index] = processCpuSeconds();
    samples.frameAt[index] = samples.frames.load();
    samples.ticksAt[index] = SDL_GetPerformanceCounter();
}

// The timeline, on SDL's timer thread: sample, minimise, sample, quit.
Uint32 step(Uint32, void* data)
{
    // Static, so the timeline plays once per process. The return value is the delay to the next
    // call: samples fall at about 2, 5, 5.5 and 8.5 s after launch, and 0 stops the timer.
    static int stage = 0;
    Samples& samples = *static_cast<Samples*>(data);
    switch (stage++) {
    case 0: sample(samples, 0); return kStretchMs;
    case 1:
        sample(samples, 1);
        pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
        return 500; // let the last frame finish
    case 2: sample(samples, 2); return kStretchMs;
    default: {
        sample(samples, 3);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        return 0;
    }
    }
}

} // namespace

SessionMeasure SessionMeasure::run()
{
    static Samples samples;
    const driver::AppBoot boot = driver::AppFactory::boot();
    desktop::DesktopShell::Boot shellBoot;
    shellBoot.createApplication = boot.createApplication;
    shellBoot.afterLaunch = [] {
        eng::Director::shared().scheduler().schedule([](float) { samples.frames.fetch_add(1); }, &samples,
                                                     "count frames", 0.0f);
        SDL_AddTimer(kMenuStartMs, step, &samples);
        return std::string();
    };
    desktop::LaunchOptions options;
    char dataDir[] = "/tmp/tessarix-benchtable-XXXXXX";
    if (mkdtemp(dataDir))
        options.dataDir = dataDir; // the player's own saves stay untouched
    options.apply();
    desktop::DesktopShell shell(shellBoot);
    SessionMeasure result;
    if (shell.run(options) != 0)
        return result;
    // 180 frames and 0.3 s of CPU between samples 3 s apart give 60 frames/s and 10 %. Measured
    // ticks are used, as a timer may fire late.
    const auto rate = [](int from, int to) {
        const double seconds =
            static_cast<double>(samples.ticksAt[to] - samples.ticksAt[from]) / SDL_GetPerformanceFrequency();
        return std::pair<double, double>((samples.frameAt[to] - samples.frameAt[from]) / seconds,
                                         100.0 * (samples.cpu[to] - samples.cpu[from]) / seconds);
    };
    std::tie(result.menuFramesPerSecond, result.menuCpuPercent) = rate(0, 1);
    std::tie(result.backgroundFramesPerSecond, result.backgroundCpuPercent) = rate(2, 3);
    // Still zero if the window closed before the fourth sample, which leaves the background rates
    // without an end point.
    result.ok = samples.ticksAt[3] != 0;
    return result;
}

} // namespace benchtable
