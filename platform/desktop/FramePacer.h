#pragma once

// FramePacer: holds the window's loop to one frame per display refresh (or per --fps cap).
// A swap with vsync should wait for the display, but many drivers accept the swap interval and
// never wait (SDL's offscreen driver, Xvfb, some compositors), and a software rasteriser's swap
// can be slow while it copies the frame without waiting for anything: how long one swap takes
// says nothing. What counts is when frames come: the pacer keeps a deadline a period after the
// previous frame, and whenever a frame is done before it, it says how long to sleep until then.
// A swap that really waits for the display returns at the deadline, so nothing is slept; it keeps
// judging at every frame, for the whole run, and reports what the recent frames showed.
// Pure arithmetic on times in seconds, so the shell feeds it the clock and tests feed it numbers.

namespace desktop {

class FramePacer {
public:
    // `displayHz` <= 0: the display did not say, 60 is taken. `capFps` <= 0: no cap.
    FramePacer(double displayHz, int capFps);

    double displayHz() const { return mDisplayHz; }
    // Seconds from one frame's start to the next.
    double periodSeconds() const { return mPeriod; }

    // Once per drawn frame, after its swap, with the time now: the seconds to sleep before the
    // next frame starts (0 when it is due already).
    double afterSwap(double nowSeconds);
    // After a wait that drew nothing (the stage did not change): the next drawn frame starts a
    // new count, since the interval before it says nothing about the display.
    void restart() { mStarted = false; }

    // Whether the display kept the pace by itself over the last kJudgedFrames frames (most came
    // at its rate without a sleep of ours). Meaningful once judged() is true.
    bool displayPaces() const { return mJudged && mPacedByDisplay * 2 > kJudgedFrames; }
    bool judged() const { return mJudged; }

    // Frames over which the display's pacing is judged, again and again.
    static constexpr int kJudgedFrames = 60;

private:
    void judge(bool cameAtTheDisplaysPace);

    double mDisplayHz;
    double mPeriod;
    bool mStarted = false;
    double mDeadline = 0.0;
    int mFramesJudged = 0;
    int mPacedCount = 0;
    int mPacedByDisplay = 0;
    bool mJudged = false;
};

} // namespace desktop
