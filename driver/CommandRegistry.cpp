/*
 * Maps script command names to their handler, usage text and traits. Lookups of unknown names fall
 * back to neutral values instead of inserting, because they go through find and not operator[].
 */
#include "driver/CommandRegistry.h"

namespace driver {

void CommandRegistry::add(const std::string& name, const std::string& usage, Handler handler, Traits traits)
{
    mCommands[name] = Entry{usage, std::move(handler), traits};
}

CommandRegistry::Traits CommandRegistry::traits(const std::string& name) const
{
    auto it = mCommands.find(name);
    return it == mCommands.end() ? Traits{} : it->second.traits;
}

bool CommandRegistry::contains(const std::string& name) const
{
    return mCommands.count(name) != 0;
}

// The pointer leads into the map entry: adding other names leaves it valid, while adding the same
// name changes the handler behind it.
const CommandRegistry::Handler* CommandRegistry::find(const std::string& name) const
{
    auto it = mCommands.find(name);
    return it == mCommands.end() ? nullptr : &it->second.handler;
}

std::string CommandRegistry::usage(const std::string& name) const
{
    auto it = mCommands.find(name);
    return it == mCommands.end() ? std::string() : it->second.usage;
}

std::string CommandRegistry::names() const
{
    std::string text;
    for (const auto& [name, entry] : mCommands) {
        if (!text.empty())
            text += ", ";
        text += name;
    }
    return text;
}

} // namespace driver
