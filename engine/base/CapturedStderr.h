#pragma once

// CapturedStderr: while it lives, what is written to the process's standard error goes to a
// temporary file instead. Sound libraries print many lines of their own while they look for a
// device (ALSA prints one per configuration step it cannot evaluate); when none is found the
// player is better served by one line of ours, and when one is, what they said is passed on.
// Main thread only; anything another thread prints meanwhile is captured with it.

#include <string>

namespace eng {

class CapturedStderr {
public:
    CapturedStderr();
    // Puts standard error back; what was captured and not taken is dropped.
    ~CapturedStderr();
    CapturedStderr(const CapturedStderr&) = delete;
    CapturedStderr& operator=(const CapturedStderr&) = delete;

    // Puts standard error back and returns what was written while captured ("" when nothing, or
    // when the capture could not start, in which case everything went to standard error as usual).
    std::string release();

private:
    int mSavedFd = -1;
    int mCaptureFd = -1;
};

} // namespace eng
