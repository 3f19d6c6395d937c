#pragma once

namespace driver {

// Ctrl-C and SIGTERM for a headless run: the handlers only note the signal; the driver's frame
// loop and script reader look at it and stop the run, which then ends the way a finished one
// does (application shut down, saved settings flushed) with the exit code a shell expects,
// 128 + the signal. Installed without SA_RESTART, so a read waiting on a pipe returns at once.
//
// The one piece of process-wide state here: a signal can only reach the program through it.
class StopSignal {
public:
    // For SIGINT and SIGTERM. SDL, started later, keeps handlers it finds installed.
    static void install();
    // The signal that asked the run to stop, 0 when none has.
    static int pending();
    // Forgets a pending signal (tests, and a host that starts another run).
    static void clear();
    // What a handler does, for tests that cannot send a real signal to their own process.
    static void raise(int signal);
};

} // namespace driver
