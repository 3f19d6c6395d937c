#include "platform/desktop/FramePacer.h"

#include <algorithm>

namespace desktop {
namespace {

constexpr double kDefaultHz = 60.0;
// A swap that waits for the display takes most of a frame when the frame itself is cheap; one
// that does not returns at once. The median of the watched swaps against this share decides.
constexpr double kBlockingShare = 0.25;

} // namespace

FramePacer::FramePacer(double displayHz, int capFps)
    : mDisplayHz(displayHz > 0.0 ? displayHz : kDefaultHz),
      mPeriod(1.0 / mDisplayHz),
      mCapBelowDisplay(capFps > 0 && capFps < mDisplayHz)
{
    if (mCapBelowDisplay)
        mPeriod = 1.0 / capFps;
    mSwapTimes.reserve(kSwapsWatched);
}

double FramePacer::afterSwap(double swapSeconds, double nowSeconds)
{
    if (!mMeasured) {
        mSwapTimes.push_back(swapSeconds);
        if (static_cast<int>(mSwapTimes.size()) == kSwapsWatched) {
            std::nth_element(mSwapTimes.begin(), mSwapTimes.begin() + kSwapsWatched / 2, mSwapTimes.end());
            mSwapBlocks = mSwapTimes[kSwapsWatched / 2] >= kBlockingShare / mDisplayHz;
            mMeasured = true;
        }
    }
    if (!mStarted) {
        mStarted = true;
        mNextFrame = nowSeconds;
    }
    mNextFrame += mPeriod;
    // A swap that waits keeps the display's pace by itself: nothing to add.
    if (mSwapBlocks && !mCapBelowDisplay) {
        mNextFrame = nowSeconds;
        return 0.0;
    }
    // Behind (a slow frame, a stall): start counting again from now rather than rushing frames
    // out to catch up.
    if (mNextFrame <= nowSeconds) {
        mNextFrame = nowSeconds;
        return 0.0;
    }
    return mNextFrame - nowSeconds;
}

} // namespace desktop
