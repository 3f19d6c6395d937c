#pragma once

// FrameStats: how a run's frames went, for `--stats`, the driver's dump and the benchmarks.
// Implements: the real interval before every drawn frame (from the second one on), its
// percentiles and maximum, the frames later than one step (1/60 s, with a millisecond allowed
// for timer jitter), the frames drawn, the frames skipped because nothing could look different,
// the simulation steps run, and how long a change of the window's size took to reach the screen.
// Pure bookkeeping: AppHost feeds it.

#include <string>
#include <vector>

namespace eng {

class FrameStats {
public:
    struct Summary {
        long steps = 0;
        double realSeconds = 0.0; // the real time the frames covered (not the idle sleeps)
        long drawn = 0;
        long skippedUnchanged = 0;
        long timedFrames = 0; // intervals measured; the figures below are 0 without any
        long overOneStep = 0;
        double p50Ms = 0.0;
        double p95Ms = 0.0;
        double p99Ms = 0.0;
        double maxMs = 0.0;
        // Window size changes, and the real time from one to the first frame drawn at the new
        // size (the layout and the drawing): the last and the longest.
        long resizes = 0;
        double lastResizeMs = 0.0;
        double maxResizeMs = 0.0;
    };

    void stepRun() { ++mSteps; }
    void timePassed(double realSeconds) { mRealSeconds += realSeconds; }
    // `intervalSeconds` since the previous drawn frame; negative when there is none to measure
    // from (the first frame, a headless step).
    void frameDrawn(double intervalSeconds);
    void frameSkipped() { ++mSkipped; }
    // A size change was laid out and drawn `seconds` after it came.
    void resizeDrawn(double seconds);

    Summary summary() const;
    // One line, e.g. "frames: 3600 drawn, 12 skipped as unchanged, 3601 steps in 60.0 s; interval
    // p50 16.7 p95 17.1 p99 18.0 max 33.4 ms, 9 over 1/60 s". The seconds are those the frames
    // covered; a settled screen sleeps between them, so a host that knows how long the whole run
    // took passes it as `runSeconds` (not negative) and the line says both: "... 3601 steps in
    // 60.0 s of frames, run 75.2 s; ...".
    std::string text(double runSeconds = -1.0) const;

private:
    std::vector<float> mIntervals;
    long mSteps = 0;
    double mRealSeconds = 0.0;
    long mDrawn = 0;
    long mSkipped = 0;
    long mResizes = 0;
    double mLastResizeSeconds = 0.0;
    double mMaxResizeSeconds = 0.0;
};

} // namespace eng
