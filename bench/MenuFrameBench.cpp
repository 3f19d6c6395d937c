// One frame of the main menu of a 2048x1536 tablet, drawn and waited for until Mesa's software
// rasteriser has finished it, timed in real time and in the whole process's CPU (the rasteriser
// draws on threads of its own). The menu is a full-screen opaque picture under its labels: the
// frame where one texel per pixel and a clear left out under the picture matter most.
// Drawn: every frame drawn, as a window that always swaps; Skipped: the director skips frames that
// change nothing, as a window that draws only what changed (the menu has settled: nothing draws).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "app/DisplayGlobals.h"
#include "driver/Driver.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/gfx/GlesRenderer.h"

#include <nlohmann/json.hpp>

namespace {

constexpr int kWidth = 2048;
constexpr int kHeight = 1536;
constexpr int kMeasuredFrames = 120;

// Past the splash and the fade into the main menu, and a second more for its entrance.
bool reachMainMenu(driver::Driver& driver)
{
    for (int frame = 0; frame < 60 * 20; ++frame) {
        const nlohmann::json scene = driver.dump().at("scene");
        if (scene.is_string() && scene.get<std::string>() == "MenuMain" && !eng::Director::shared().isInTransition())
            return driver.run("seconds 1").ok;
        driver.advanceFrames(1);
    }
    return false;
}

driver::Driver* sharedDriver(std::string& error)
{
    static driver::Driver* shared = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        char dataTemplate[] = "/tmp/tessarix-menubench-XXXXXX";
        if (const char* data = mkdtemp(dataTemplate))
            eng::FileUtils::shared().setDataDir(data);
        TESSARI_GLOBAL_DISPLAY_DIAGONAL = 9.7f;
        driver::Driver::Options options;
        options.width = kWidth;
        options.height = kHeight;
        options.drawEveryFrame = true;
        return new driver::Driver(options); // lives to the end: the GL driver is torn down by exit
    }();
    static std::string bootError;
    static const bool booted = shared->boot(bootError) && reachMainMenu(*shared);
    error = bootError.empty() && !booted ? "the main menu was not reached" : bootError;
    return booted ? shared : nullptr;
}

void measure(benchmark::State& state, bool skipsUnchanged)
{
    std::string error;
    driver::Driver* driver = sharedDriver(error);
    if (!driver) {
        state.SkipWithError(("no headless menu: " + error).c_str());
        return;
    }
    eng::Director& director = eng::Director::shared();
    director.setSkipsUnchangedFrames(skipsUnchanged);
    director.markStageChanged();
    driver->advanceFrames(1);
    const unsigned long drawnBefore = director.drawnFrameCount();
    eng::GlesRenderer* screen = driver->renderer();
    for (auto _ : state) {
        driver->advanceFrames(1);
        screen->finish();
    }
    state.counters["drawn"] = static_cast<double>(director.drawnFrameCount() - drawnBefore);
    state.counters["drawCalls"] = screen->drawCallsLastFrame();
    director.setSkipsUnchangedFrames(false);
}

void BM_MenuFrameDrawn(benchmark::State& state)
{
    measure(state, false);
}
void BM_MenuFrameSkipped(benchmark::State& state)
{
    measure(state, true);
}

BENCHMARK(BM_MenuFrameDrawn)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_MenuFrameSkipped)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace
