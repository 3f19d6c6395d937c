#pragma once

#include "driver/ScriptLine.h"

#include <functional>
#include <map>
#include <string>

namespace driver {

class Driver;

// The script commands by name. The driver registers the engine's commands; the game adds its own
// (trace, autoplay, ...) through its boot hook, without the driver knowing them.
class CommandRegistry {
public:
    // Runs one line; returns "" when it worked, else a message for the author of the script
    // (the driver adds the line number).
    using Handler = std::function<std::string(Driver& driver, const ScriptLine& line)>;

    // A later command of the same name replaces the earlier one. `usage` shows the arguments,
    // e.g. "frames N".
    void add(const std::string& name, const std::string& usage, Handler handler);
    bool contains(const std::string& name) const;
    // Null when there is no such command.
    const Handler* find(const std::string& name) const;
    // "" when there is no such command.
    std::string usage(const std::string& name) const;
    // "background, dump, frames, ..." for the unknown-command message.
    std::string names() const;

private:
    struct Entry {
        std::string usage;
        Handler handler;
    };
    std::map<std::string, Entry> mCommands;
};

} // namespace driver
