#pragma once

// HeadlessRun: `tessarix --headless --script FILE|-`, as a shell starts it. Reads the script,
// runs it on a Driver with the application AppFactory names, and reports a bad line as
// FILE:LINE: message on stderr. The shell needs nothing else from the driver library.

#include <string>

#include "driver/GameLaunch.h"

namespace driver {

class HeadlessRun {
public:
    struct Options {
        int width = 1280;
        int height = 720;
        std::string scriptPath; // "-" = standard input
        // A game started before the script's first line (--level); level 0 = none.
        GameLaunch::Choice game;
    };

    // The process exit code: 0 when the script ran to its end, 2 for a script that cannot be
    // read or a bad line, 1 when the application could not start.
    static int run(const Options& options);
};

} // namespace driver
