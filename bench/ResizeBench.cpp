// From a change of the window's size to the first frame laid out at the new size and drawn
// (and waited for until Mesa's software rasteriser has finished it): a game in the middle of
// play, turned between two sizes over and over. Each iteration is one change, the size
// alternating, so both directions count:
// - SameSet: 1280x720 and 1280x800 on a 4.7-inch phone, both of the 90-pixel set;
// - OtherSet: 1280x720 and 854x480, the 90- and the 60-pixel set (other pictures and fonts);
// - Turned: 1280x720 and 720x1280, the phone turned upright (the pause overlay and its words)
//   and back.
// The game is handed over to a layer built for the new size each time (its saved-game record
// restored), so these are the numbers a player waits for after turning the phone.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "app/DisplayGlobals.h"
#include "driver/Driver.h"
#include "engine/files/FileUtils.h"
#include "engine/gfx/GlesRenderer.h"

namespace {

driver::Driver* sharedDriver(std::string& error)
{
    static driver::Driver* shared = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        char dataTemplate[] = "/tmp/tessarix-resizebench-XXXXXX";
        if (const char* data = mkdtemp(dataTemplate))
            eng::FileUtils::shared().setDataDir(data);
        TESSARI_GLOBAL_DISPLAY_DIAGONAL = 4.7f;
        driver::Driver::Options options;
        options.width = 1280;
        options.height = 720;
        return new driver::Driver(options); // lives to the end: the GL driver is torn down by exit
    }();
    static std::string bootError;
    static const bool booted = shared->boot(bootError) && shared->run("seed 7\ngame 4 zen\nautoplay 20\nframes 1").ok;
    error = bootError.empty() && !booted ? "the game could not be played to the middle" : bootError;
    return booted ? shared : nullptr;
}

void turnBetween(benchmark::State& state, int width, int height)
{
    std::string error;
    driver::Driver* driver = sharedDriver(error);
    if (!driver) {
        state.SkipWithError(error.c_str());
        return;
    }
    bool other = false;
    for (auto _ : state) {
        other = !other;
        const std::string problem = other ? driver->setWindow(width, height) : driver->setWindow(1280, 720);
        if (!problem.empty()) {
            state.SkipWithError(problem.c_str());
            return;
        }
        driver->ensureDrawn();
        driver->renderer()->finish();
    }
    driver->setWindow(1280, 720);
    state.counters["drawCalls"] = static_cast<double>(driver->renderer()->drawCallsLastFrame());
}

void BM_Resize_SameSet(benchmark::State& state)
{
    turnBetween(state, 1280, 800);
}

void BM_Resize_OtherSet(benchmark::State& state)
{
    turnBetween(state, 854, 480);
}

void BM_Resize_Turned(benchmark::State& state)
{
    turnBetween(state, 720, 1280);
}

BENCHMARK(BM_Resize_SameSet)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Resize_OtherSet)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Resize_Turned)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
