#pragma once

#include <string>

namespace driver {

// How a script run ended.
struct RunResult {
    bool ok = true;
    int line = 0; // the line that stopped the run; 0 when ok or when nothing could start
    std::string message; // what went wrong, for the author of the script
    int signal = 0; // the signal (SIGINT, SIGTERM) that stopped the run, 0 for none

    // 0 for a finished run, 2 for a bad line, 1 when the application could not start, and
    // 128 + the signal for a run stopped by one (130 for Ctrl-C, 143 for SIGTERM), as shells do.
    int exitCode() const { return signal ? 128 + signal : ok ? 0 : (line > 0 ? 2 : 1); }
};

} // namespace driver
