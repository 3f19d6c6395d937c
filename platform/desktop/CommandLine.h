#pragma once

#include "platform/desktop/LaunchOptions.h"

#include <string>
#include <vector>

namespace desktop {

// The tessarix command line. Every flag takes its value either as the next argument or after
// '=' (--size 800x480, --size=800x480). A later flag overrides an earlier one; --size and
// --diagonal override the size and diagonal of --device whatever their order. One table in
// CommandLine.cpp drives the parsing, the checks and --help: a new flag is one entry there and
// its field in LaunchOptions. Numbers are read by eng::NumberParser, as the driver's are.
class CommandLine {
public:
    // The exit code of a run that stopped on a bad command line (or a bad script line).
    static constexpr int kUsageExitCode = 2;

    struct Result {
        bool ok = false;
        LaunchOptions options;
        std::string error; // one line, naming the flag and what to do; "" when ok
    };

    // `args` without the program name. With --help or --version anywhere the rest is not
    // checked: the result is ok and says what to show.
    static Result parse(const std::vector<std::string>& args);
    static Result parse(int argc, const char* const* argv);

    // The --help text, one flag a line.
    static std::string usage();
    // The --version line.
    static std::string version();
};

} // namespace desktop
