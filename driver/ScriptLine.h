#pragma once

#include <string>
#include <vector>

namespace driver {

// One command of a driver script.
struct ScriptLine {
    int number = 0; // 1-based line in the script
    std::string command; // the first word
    std::vector<std::string> args; // the words after it
    std::string rest; // everything after the command word, trimmed (for `tap TEXT`)
    std::string fault; // why the line cannot run as written (a control byte); "" if it can
};

} // namespace driver
