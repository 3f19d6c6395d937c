#pragma once

namespace driver {

class CommandRegistry;

// The script commands every application has: frames, seconds, tap, touch, pan, key, background,
// foreground, dump and screenshot. The game's own (trace, autoplay) come from its boot hook.
class EngineCommands {
public:
    static void registerAll(CommandRegistry& registry);
};

} // namespace driver
