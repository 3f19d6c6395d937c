#pragma once

// The real `tessarix` executable run headless on a data folder with a script, as a new process:
// what it printed, the last JSON line of it, and its exit status.

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/ScratchDir.h"

namespace testsupport {

inline std::string slurp(const std::string& path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The last JSON line of a run's output; null when there is none.
inline nlohmann::json lastJsonLine(const std::string& text)
{
    std::istringstream lines(text);
    std::string line, last;
    while (std::getline(lines, line))
        if (!line.empty() && line[0] == '{')
            last = line;
    return last.empty() ? nlohmann::json() : nlohmann::json::parse(last);
}

struct ExecutableOutcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the executable headless in a window of width x height on `dataDir` with `script`; `name`
// names the scratch folder of the script and the output.
inline ExecutableOutcome runHeadless(const std::string& dataDir, const std::string& script, const std::string& name,
                                     int width, int height)
{
    const std::string dir = scratchDir("exe-" + name);
    std::ofstream(dir + "/script.txt") << script;
    const std::string command = std::string("'") + TESSARIX_EXECUTABLE + "' --headless --size " +
                                std::to_string(width) + "x" + std::to_string(height) + " --data '" + dataDir +
                                "' --script '" + dir + "/script.txt' > '" + dir + "/out' 2> '" + dir + "/err'";
    ExecutableOutcome outcome;
    outcome.status = std::system(command.c_str());
    outcome.out = slurp(dir + "/out");
    outcome.err = slurp(dir + "/err");
    return outcome;
}

} // namespace testsupport
