/*
 * Feeds StepClock lists of frame times and checks how many fixed steps each frame is told to run,
 * how much time is dropped, and when the next step falls due. The clock carries unspent time from
 * one frame to the next and starts half a step in, so the order of the frames matters and each
 * case needs a fresh clock.
 */
#include "engine/host/StepClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using eng::StepClock;

namespace {

constexpr double kStep = StepClock::kStepSeconds;

} // namespace

TEST(StepClock, pays_out_the_steps_each_run_of_frames_owes)
{
    struct Case {
        const char* what;
        std::vector<double> frames; // real seconds before each frame
        std::vector<int> steps; // the steps each frame runs
        double dropped; // seconds the clock let go
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The jitter case shows why the clock starts half a step in. With 8.3 ms in hand, the balance
    // after each step goes 12.3, 8.3, 11.3, 8.3, 2.3, 8.3 ms: never below zero, so one step a
    // frame. In the one-second stall 60 steps are owed, 6 run and 54 are dropped. An infinite
    // frame adds nothing to the dropped time, which stays finite.
    const Case cases[] = {
        {"60 Hz: one step a frame", {kStep, kStep, kStep, kStep}, {1, 1, 1, 1}, 0.0},
        {"60 Hz with a few ms of jitter still one a frame",
         {kStep + 0.004, kStep - 0.004, kStep + 0.003, kStep - 0.003, kStep - 0.006, kStep + 0.006},
         {1, 1, 1, 1, 1, 1},
         0.0},
        {"30 Hz: two a frame", {2 * kStep, 2 * kStep, 2 * kStep}, {2, 2, 2}, 0.0},
        {"120 Hz: one every other frame", {kStep / 2, kStep / 2, kStep / 2, kStep / 2}, {1, 0, 1, 0}, 0.0},
        {"a late frame is caught up", {kStep, 3 * kStep, kStep}, {1, 3, 1}, 0.0},
        {"up to six steps in one frame", {6 * kStep}, {6}, 0.0},
        {"a stall beyond that is dropped, not replayed", {1.0, kStep, kStep}, {6, 1, 1}, 54 * kStep},
        {"no time, negative time and nonsense run nothing", {0.0, -1.0, nan, kStep}, {0, 0, 0, 1}, 0.0},
        {"an endless stall runs the bound and keeps going", {inf, kStep}, {6, 1}, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StepClock clock;
        std::vector<int> steps;
        for (double seconds : c.frames)
            steps.push_back(clock.advance(seconds));
        EXPECT_EQ(steps, c.steps);
        EXPECT_NEAR(clock.droppedSeconds(), c.dropped, 1e-9);
    }
}

TEST(StepClock, follows_the_wall_clock_at_any_frame_rate)
{
    // Ten minutes of frames at each rate, every frame off by up to a millisecond either way:
    // the steps run must match the time that passed, to within a step.
    for (double hz : {24.0, 30.0, 59.94, 60.0, 75.0, 144.0, 240.0}) {
        SCOPED_TRACE(std::to_string(hz) + " frames a second");
        StepClock clock;
        long steps = 0;
        double wall = 0.0;
        for (long frame = 0; wall < 600.0; ++frame) {
            const double jitter = 0.001 * std::sin(frame * 1.7);
            wall += 1.0 / hz + jitter;
            steps += clock.advance(1.0 / hz + jitter);
        }
        EXPECT_NEAR(steps * kStep, wall, kStep);
        // Exactly zero, because the longest frame, 1/24 s plus 1 ms, is about 2.6 steps and stays
        // under the bound of six.
        EXPECT_EQ(clock.droppedSeconds(), 0.0);
    }
}

TEST(StepClock, says_when_the_next_step_falls_due)
{
    StepClock clock;
    EXPECT_NEAR(clock.secondsToNextStep(), kStep / 2, 1e-12) << "half a step in, for the jitter";
    EXPECT_EQ(clock.advance(kStep / 4), 0);
    EXPECT_NEAR(clock.secondsToNextStep(), kStep / 4, 1e-12);
    EXPECT_EQ(clock.advance(kStep / 4), 1);
    EXPECT_NEAR(clock.secondsToNextStep(), kStep, 1e-12);
    clock.advance(kStep * 0.25);
    // Without the restart three quarters of a step would remain. The restart goes back to the
    // half-step start, not to a whole step.
    clock.restart();
    EXPECT_NEAR(clock.secondsToNextStep(), kStep / 2, 1e-12) << "time owed before a restart is forgotten";
}
