#pragma once

#include <string>

namespace driver {

// How a script run ended.
struct RunResult {
    bool ok = true;
    int line = 0;        // the line that stopped the run; 0 when ok or when nothing could start
    std::string message; // what went wrong, for the author of the script

    // 0 for a finished run, 2 for a bad line, 1 when the application could not start.
    int exitCode() const { return ok ? 0 : (line > 0 ? 2 : 1); }
};

} // namespace driver
