#pragma once

// HeadlessRun: `tessarix --headless --script FILE|-`, as a shell starts it. Runs the script's
// lines as they arrive on a Driver with the application AppFactory names, and reports a bad line
// as FILE:LINE: message on stderr. Ctrl-C and SIGTERM stop the run promptly (StopSignal), and it
// ends as a finished one does, saved settings flushed. The shell needs nothing else from the
// driver library.

#include <cstdint>
#include <string>

#include "game/GameApp.h"
#include "inspect/GameLaunch.h"

namespace driver {

class HeadlessRun {
public:
    struct Options {
        int width = 1280;
        int height = 720;
        std::string scriptPath; // "-" = standard input
        // A game started before the script's first line (--level); level 0 = none.
        inspect::GameLaunch::Choice game;
        // --record FILE: the run's input as a driver script that replays it; "" for none.
        std::string recordPath;
        // What the game is launched with (--seed). A recording keeps the seed it plays with:
        // this one, else 0.
        GameApp::Settings launch;
        // --force: a recording made by another version or on another saved game plays anyway.
        bool force = false;
    };

    // The process exit code: 0 when the script ran to its end, 2 for a script that cannot be
    // read or a bad line, 1 when the application could not start or the recording could not be
    // written at the end (said on stderr), 130 / 143 when Ctrl-C / SIGTERM stopped it.
    static int run(const Options& options);
};

} // namespace driver
