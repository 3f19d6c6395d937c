#pragma once

namespace benchtable {

// The real game in a window on the offscreen video driver, measured from inside: frames a second
// and CPU (every thread of the process) while it idles on the main menu, then while it is in the
// background.
struct SessionMeasure {
    double menuFramesPerSecond = 0;
    double menuCpuPercent = 0;
    double backgroundFramesPerSecond = 0;
    double backgroundCpuPercent = 0;
    bool ok = false;

    // Runs the window for about eight seconds.
    static SessionMeasure run();
};

} // namespace benchtable
