#include "platform/desktop/FramePacer.h"

#include <gtest/gtest.h>

using desktop::FramePacer;

namespace {

// Runs `frames` frames that each cost `workSeconds` and whose swap takes `swapSeconds`, sleeping
// as the pacer says; the frames per second that come out.
double paceOf(FramePacer& pacer, int frames, double workSeconds, double swapSeconds)
{
    double now = 0.0;
    for (int i = 0; i < frames; ++i) {
        now += workSeconds + swapSeconds;
        now += pacer.afterSwap(swapSeconds, now);
    }
    return frames / now;
}

} // namespace

TEST(FramePacer, holds_the_rate_when_the_swap_does_not_wait)
{
    struct Case {
        double displayHz;
        int cap;
        double expectedFps;
    };
    const Case cases[] = {
        {60.0, 0, 60.0},  // a display that says 60
        {0.0, 0, 60.0},   // one that says nothing
        {144.0, 0, 144.0},
        {60.0, 30, 30.0}, // --fps below the display
        {60.0, 240, 60.0}, // a cap above the display changes nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.displayHz) + " Hz, cap " + std::to_string(c.cap));
        FramePacer pacer(c.displayHz, c.cap);
        EXPECT_NEAR(paceOf(pacer, 600, 0.0007, 0.00001), c.expectedFps, c.expectedFps * 0.01);
        EXPECT_TRUE(pacer.measured());
        EXPECT_FALSE(pacer.swapBlocks());
    }
}

TEST(FramePacer, adds_no_sleep_when_the_swap_waits_for_the_display)
{
    FramePacer pacer(60.0, 0);
    // The swap takes the rest of the 16.7 ms frame.
    double slept = 0.0, now = 0.0;
    for (int i = 0; i < 120; ++i) {
        now += 0.001 + (1.0 / 60 - 0.001);
        const double sleep = pacer.afterSwap(1.0 / 60 - 0.001, now);
        if (i >= FramePacer::kSwapsWatched)
            slept += sleep;
        now += sleep;
    }
    EXPECT_TRUE(pacer.swapBlocks());
    EXPECT_EQ(slept, 0.0);

    // A cap below the display still sleeps, since the swap holds only the display's rate.
    FramePacer capped(60.0, 20);
    EXPECT_NEAR(paceOf(capped, 300, 0.001, 1.0 / 60 - 0.001), 20.0, 0.5);
}

TEST(FramePacer, a_slow_frame_is_not_followed_by_a_burst)
{
    FramePacer pacer(60.0, 0);
    paceOf(pacer, 60, 0.001, 0.0);
    double now = 60.0 / 60.0 + 0.5; // a stall after the sixty frames
    const double first = pacer.afterSwap(0.0, now);
    EXPECT_EQ(first, 0.0) << "late already";
    now += 0.001;
    EXPECT_NEAR(pacer.afterSwap(0.0, now), 1.0 / 60 - 0.001, 1e-9) << "a full period after the late frame";
}
