/*
 * Collects counters and frame intervals during a run and works out the figures only when asked.
 * summary() derives percentiles and late frames from the stored intervals, and text() formats that
 * summary into one bounded line. Intervals are kept in seconds, while the summary gives them in
 * milliseconds.
 */
#include "engine/host/FrameStats.h"

#include "engine/host/StepClock.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace eng {
namespace {

// Vsync and the system timer wander by a fraction of a millisecond: a frame is late only beyond.
constexpr double kLateAllowanceSeconds = 0.001;

} // namespace

void FrameStats::frameDrawn(double intervalSeconds)
{
    ++mDrawn;
    if (intervalSeconds >= 0.0)
        mIntervals.push_back(static_cast<float>(intervalSeconds));
}

void FrameStats::resizeDrawn(double seconds)
{
    ++mResizes;
    mLastResizeSeconds = seconds;
    mMaxResizeSeconds = std::max(mMaxResizeSeconds, seconds);
}

FrameStats::Summary FrameStats::summary() const
{
    Summary summary;
    summary.resizes = mResizes;
    summary.lastResizeMs = 1000.0 * mLastResizeSeconds;
    summary.maxResizeMs = 1000.0 * mMaxResizeSeconds;
    summary.steps = mSteps;
    summary.realSeconds = mRealSeconds;
    summary.drawn = mDrawn;
    summary.skippedUnchanged = mSkipped;
    summary.timedFrames = static_cast<long>(mIntervals.size());
    if (mIntervals.empty())
        return summary;
    // A copy is sorted, so the recorded intervals stay in the order they were drawn.
    std::vector<float> sorted = mIntervals;
    std::sort(sorted.begin(), sorted.end());
    const auto percentile = [&](int p) {
        // Takes a measured value without interpolating: with 10 intervals p50 is sorted[5] and p95
        // is sorted[9]; with a single interval every percentile is that one.
        return 1000.0 * sorted[std::min(sorted.size() - 1, sorted.size() * static_cast<std::size_t>(p) / 100)];
    };
    summary.p50Ms = percentile(50);
    summary.p95Ms = percentile(95);
    summary.p99Ms = percentile(99);
    summary.maxMs = 1000.0 * sorted.back();
    const double late = StepClock::kStepSeconds + kLateAllowanceSeconds;
    // Counts the intervals strictly above about 17.7 ms: of 16.7, 17.5 and 33.4 ms only the last
    // is late.
    summary.overOneStep = static_cast<long>(sorted.end() - std::upper_bound(sorted.begin(), sorted.end(), late));
    return summary;
}

std::string FrameStats::text(double runSeconds) const
{
    const Summary s = summary();
    char line[256];
    int length = std::snprintf(line, sizeof line, "frames: %ld drawn, %ld skipped as unchanged, %ld steps in %.1f s",
                               s.drawn, s.skippedUnchanged, s.steps, s.realSeconds);
    // snprintf returns the length the whole text would have had, so length can exceed the buffer
    // after a cut; each append checks it first, or the remaining size would wrap around.
    if (runSeconds >= 0.0 && length > 0 && length < static_cast<int>(sizeof line))
        length += std::snprintf(line + length, sizeof line - length, " of frames, run %.1f s", runSeconds);
    if (s.timedFrames > 0 && length > 0 && length < static_cast<int>(sizeof line)) {
        std::snprintf(line + length, sizeof line - length,
                      "; interval p50 %.1f p95 %.1f p99 %.1f max %.1f ms, %ld over 1/60 s", s.p50Ms, s.p95Ms, s.p99Ms,
                      s.maxMs, s.overOneStep);
    }
    // Measured again because the interval part above did not add to length.
    length = static_cast<int>(std::strlen(line));
    if (s.resizes > 0 && length < static_cast<int>(sizeof line)) {
        std::snprintf(line + length, sizeof line - length, "; %ld size changes, on screen after %.1f ms at most",
                      s.resizes, s.maxResizeMs);
    }
    return line;
}

} // namespace eng
