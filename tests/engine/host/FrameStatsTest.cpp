#include "engine/host/FrameStats.h"

#include <gtest/gtest.h>

// A settled menu sleeps between frames, so the frames' time alone can be a fraction of the run:
// the line must say both when the host knows the run's length, and only the frames' otherwise.
TEST(FrameStats, the_line_sets_the_run_time_beside_the_frames_time_when_given)
{
    eng::FrameStats stats;
    stats.stepRun();
    stats.timePassed(0.3);
    stats.frameDrawn(-1.0);
    EXPECT_EQ(stats.text(), "frames: 1 drawn, 0 skipped as unchanged, 1 steps in 0.3 s");
    EXPECT_EQ(stats.text(8.04), "frames: 1 drawn, 0 skipped as unchanged, 1 steps in 0.3 s of frames, run 8.0 s");
    stats.frameDrawn(0.02);
    const std::string timed = stats.text(8.04);
    EXPECT_EQ(timed.substr(0, timed.find(';')),
              "frames: 2 drawn, 0 skipped as unchanged, 1 steps in 0.3 s of frames, run 8.0 s");
    EXPECT_NE(timed.find("; interval p50 20.0"), std::string::npos) << timed;
}
