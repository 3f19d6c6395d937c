#pragma once

// FramePacer: holds the window's loop to one frame per display refresh (or per --fps cap).
// A swap with vsync should wait for the display, but some drivers accept the swap interval and
// never wait (SDL's offscreen driver, some compositors): the loop would then draw as fast as the
// CPU allows. The pacer watches how long the first swaps take; when they do not wait, or when
// the cap is below the display's rate, it says how long to sleep until the next frame is due.
// Pure arithmetic on times in seconds, so the shell feeds it the clock and tests feed it numbers.

#include <vector>

namespace desktop {

class FramePacer {
public:
    // `displayHz` <= 0: the display did not say, 60 is taken. `capFps` <= 0: no cap.
    FramePacer(double displayHz, int capFps);

    double displayHz() const { return mDisplayHz; }
    // Seconds from one frame's start to the next.
    double periodSeconds() const { return mPeriod; }

    // Once per frame, after the swap: how long the swap call took and the time now. Returns
    // the seconds to sleep before the next frame starts (0 when it is due already or the swap
    // itself keeps the pace).
    double afterSwap(double swapSeconds, double nowSeconds);

    // True once the first swaps have been seen waiting for the display.
    bool swapBlocks() const { return mSwapBlocks; }
    // The swaps have been watched long enough to tell.
    bool measured() const { return mMeasured; }

    // Swaps watched before deciding whether they wait.
    static constexpr int kSwapsWatched = 30;

private:
    double mDisplayHz;
    double mPeriod;
    bool mCapBelowDisplay;
    std::vector<double> mSwapTimes;
    bool mMeasured = false;
    bool mSwapBlocks = false;
    bool mStarted = false;
    double mNextFrame = 0.0;
};

} // namespace desktop
