#include "platform/desktop/FramePacer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using desktop::FramePacer;

namespace {

// A display refreshing at 60 Hz. A swap that waits for it returns at the next refresh after the
// frame's work and copy are done; one that does not returns as soon as the copy is.
struct Display {
    bool swapWaits = false;
    double period = 1.0 / 60.0;
};

// Runs `frames` frames, frame i costing `cost(i)` seconds of work and copy, sleeping as the pacer
// says; the time of every swap's return.
std::vector<double> run(FramePacer& pacer, const Display& display, int frames, const std::function<double(int)>& cost)
{
    std::vector<double> swaps;
    double now = 0.0;
    for (int i = 0; i < frames; ++i) {
        now += cost(i);
        if (display.swapWaits)
            now = std::ceil(now / display.period - 1e-9) * display.period;
        swaps.push_back(now);
        now += pacer.afterSwap(now);
    }
    return swaps;
}

double fpsOf(const std::vector<double>& swaps)
{
    return (swaps.size() - 1) / (swaps.back() - swaps.front());
}

// The most frames any second of the run saw.
double busiestSecond(const std::vector<double>& swaps)
{
    std::size_t most = 0;
    for (std::size_t first = 0, last = 0; last < swaps.size(); ++last) {
        while (swaps[last] - swaps[first] >= 1.0)
            ++first;
        most = std::max(most, last - first + 1);
    }
    return static_cast<double>(most);
}

} // namespace

TEST(FramePacer, holds_the_rate_whatever_the_swap_costs)
{
    struct Case {
        const char* what;
        double displayHz;
        int cap;
        bool swapWaits;
        double frameCost;
        double expectedFps;
        bool displayPaces;
    };
    const Case cases[] = {
        {"cheap frames, a swap that does not wait", 60.0, 0, false, 0.0007, 60.0, false},
        {"a display that says nothing", 0.0, 0, false, 0.0007, 60.0, false},
        {"a 144 Hz display", 144.0, 0, false, 0.0007, 144.0, false},
        {"a slow copy that does not wait (a software swap)", 60.0, 0, false, 0.011, 60.0, false},
        {"--fps below the display", 60.0, 30, false, 0.0007, 30.0, false},
        {"--fps at the display's rate", 60.0, 60, false, 0.0007, 60.0, false},
        {"--fps above the display changes nothing", 60.0, 240, false, 0.0007, 60.0, false},
        {"a swap that waits for the display", 60.0, 0, true, 0.002, 60.0, true},
        {"a cap below a display that waits", 60.0, 20, true, 0.002, 20.0, false},
        {"frames slower than the display", 60.0, 0, false, 0.025, 40.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FramePacer pacer(c.displayHz, c.cap);
        const std::vector<double> swaps = run(pacer, Display{c.swapWaits}, 600, [&](int) { return c.frameCost; });
        EXPECT_NEAR(fpsOf(swaps), c.expectedFps, c.expectedFps * 0.01);
        EXPECT_LE(busiestSecond(swaps), std::ceil(c.expectedFps) + 1);
        ASSERT_TRUE(pacer.judged());
        EXPECT_EQ(pacer.displayPaces(), c.displayPaces);
    }
}

TEST(FramePacer, frames_of_uneven_cost_under_load_never_exceed_the_rate)
{
    FramePacer pacer(60.0, 0);
    // A busy machine: most frames cheap, some nearly a period, a few longer than one.
    const auto cost = [](int i) { return i % 7 == 0 ? 0.03 : (i % 3 == 0 ? 0.016 : 0.002 + 0.001 * (i % 5)); };
    const std::vector<double> swaps = run(pacer, Display{}, 3000, cost);
    EXPECT_LE(busiestSecond(swaps), 61.0);
    EXPECT_GT(fpsOf(swaps), 45.0) << "a late frame must not cost the next its slot";
}

TEST(FramePacer, keeps_judging_when_the_display_stops_waiting)
{
    FramePacer pacer(60.0, 0);
    run(pacer, Display{true}, 300, [](int) { return 0.002; });
    EXPECT_TRUE(pacer.displayPaces());
    // The window moves to where the swap no longer waits: the pacer sleeps from the next frame on.
    double now = 10.0, slept = 0.0;
    std::vector<double> swaps;
    for (int i = 0; i < 300; ++i) {
        now += 0.002;
        swaps.push_back(now);
        const double sleep = pacer.afterSwap(now);
        slept += sleep;
        now += sleep;
    }
    EXPECT_FALSE(pacer.displayPaces());
    EXPECT_GT(slept, 4.0);
    EXPECT_LE(busiestSecond(swaps), 61.0);
}

TEST(FramePacer, a_slow_frame_is_not_followed_by_a_burst)
{
    FramePacer pacer(60.0, 0);
    run(pacer, Display{}, 60, [](int) { return 0.001; });
    double now = 1.5; // a stall after the sixty frames
    EXPECT_EQ(pacer.afterSwap(now), 0.0) << "late already";
    now += 0.001;
    EXPECT_NEAR(pacer.afterSwap(now), 1.0 / 60 - 0.001, 1e-9) << "a full period after the late frame";

    // After a wait that drew nothing, the next frame starts a new count.
    pacer.restart();
    EXPECT_EQ(pacer.afterSwap(now + 5.0), 0.0);
}
