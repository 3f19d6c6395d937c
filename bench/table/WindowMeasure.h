#pragma once

// The real executable in a real X window (Xvfb, Mesa's software rasteriser), measured from its
// own frame statistics (--stats) and, for the CPU, the whole process as the kernel counts it
// (every thread: the rasteriser's too), for a number of seconds.

#include <string>
#include <vector>

namespace benchtable {

// An X server of its own for the measurements, on a display number it picks; gone with it.
class XvfbServer {
public:
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // ":N", or "" when no server could be started (why in problem()).
    const std::string& display() const { return mDisplay; }
    const std::string& problem() const { return mProblem; }

private:
    int mPid = -1;
    std::string mDisplay;
    std::string mProblem;
};

struct WindowMeasure {
    bool ok = false;
    std::string problem;
    double seconds = 0;
    long drawn = 0;
    long skippedUnchanged = 0;
    long steps = 0;
    long overOneStep = 0;
    double p50Ms = 0, p95Ms = 0, p99Ms = 0, maxMs = 0;
    double cpuSeconds = 0;

    double framesPerSecond() const { return seconds > 0 ? drawn / seconds : 0; }
    double cpuPercent() const { return seconds > 0 ? 100.0 * cpuSeconds / seconds : 0; }
    double cpuMsPerFrame() const { return drawn > 0 ? 1000.0 * cpuSeconds / drawn : 0; }

    // Runs `tessarix --stats ARGS` on `display` for `seconds`, then stops it as a window manager
    // would (SIGTERM: the window closes) and reads what it printed.
    static WindowMeasure run(const std::string& display, const std::vector<std::string>& args, double seconds);
};

} // namespace benchtable
