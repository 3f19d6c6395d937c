// Start-up of the application the executable runs, headless: from opening the offscreen surface
// to its first drawn frame, and the cost of one frame after that.

#include "driver/Driver.h"
#include "engine/gfx/GlesRenderer.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_StartupToFirstFrame(benchmark::State& state)
{
    for (auto _ : state) {
        driver::Driver driver;
        std::string error;
        if (!driver.boot(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(driver.startupSeconds());
    }
}
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_HeadlessFrame(benchmark::State& state)
{
    driver::Driver driver;
    std::string error;
    if (!driver.boot(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state)
        driver.advanceFrames(1);
    state.counters["drawCalls"] = driver.renderer()->drawCallsLastFrame();
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

} // namespace
