#include "platform/desktop/FramePacer.h"

namespace desktop {
namespace {

constexpr double kDefaultHz = 60.0;
// A frame this close to its deadline came at the display's rate: the timer and vsync wander.
constexpr double kOnTimeShare = 0.05;

} // namespace

FramePacer::FramePacer(double displayHz, int capFps)
    : mDisplayHz(displayHz > 0.0 ? displayHz : kDefaultHz), mPeriod(1.0 / mDisplayHz)
{
    if (capFps > 0 && capFps < mDisplayHz)
        mPeriod = 1.0 / capFps;
}

double FramePacer::afterSwap(double nowSeconds)
{
    if (!mStarted) {
        mStarted = true;
        mDeadline = nowSeconds + mPeriod;
        return 0.0;
    }
    const double early = mDeadline - nowSeconds;
    const double tolerance = kOnTimeShare * mPeriod;
    judge(early <= tolerance);
    if (early <= 0.0) {
        // Late (a slow frame, a stall, a swap that waited past the deadline): count from now
        // rather than rush frames out to catch up.
        mDeadline = nowSeconds + mPeriod;
        return 0.0;
    }
    // Early: keep the cadence from the deadline, not from now, so no run of frames comes faster
    // than the period and a sleep that overshoots is made up by the next one. A frame only a
    // little early is not worth a sleep; the next deadline holds it back if it happens again.
    mDeadline += mPeriod;
    return early > tolerance ? early : 0.0;
}

void FramePacer::judge(bool cameAtTheDisplaysPace)
{
    mPacedCount += cameAtTheDisplaysPace;
    if (++mFramesJudged == kJudgedFrames) {
        mPacedByDisplay = mPacedCount;
        mJudged = true;
        mFramesJudged = 0;
        mPacedCount = 0;
    }
}

} // namespace desktop
