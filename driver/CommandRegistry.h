#pragma once

#include "driver/ScriptLine.h"

#include <functional>
#include <map>
#include <string>

namespace driver {

class Driver;

// How a command behaves around start-up and in a recording.
struct CommandTraits {
    // At the top of a script it runs before the application starts (the window size).
    bool beforeBoot = false;
    // A recording keeps the line itself instead of the frames and touches it makes, because it
    // changes the game by other means than input (`game`, `seed`).
    bool recordAsLine = false;
};

// The script commands by name. The driver registers the engine's commands; the game adds its own
// (trace, autoplay, ...) through its boot hook, without the driver knowing them.
class CommandRegistry {
public:
    // Runs one line; returns "" when it worked, else a message for the author of the script
    // (the driver adds the line number).
    using Handler = std::function<std::string(Driver& driver, const ScriptLine& line)>;

    using Traits = CommandTraits;

    // A later command of the same name replaces the earlier one. `usage` shows the arguments,
    // e.g. "frames N".
    void add(const std::string& name, const std::string& usage, Handler handler, Traits traits = {});
    bool contains(const std::string& name) const;
    // Null when there is no such command.
    const Handler* find(const std::string& name) const;
    // Plain traits when there is no such command.
    Traits traits(const std::string& name) const;
    // "" when there is no such command.
    std::string usage(const std::string& name) const;
    // "background, dump, frames, ..." for the unknown-command message.
    std::string names() const;

private:
    struct Entry {
        std::string usage;
        Handler handler;
        Traits traits;
    };
    std::map<std::string, Entry> mCommands;
};

} // namespace driver
