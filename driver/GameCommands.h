#pragma once

namespace driver {

class CommandRegistry;

// The game's script commands:
//   game LEVEL hunger|zen|time [MINUTES]  start a game of that level (1 = the first) in that mode
//   trace C,R C,R ...                     one finger down on the centre of board tile (C, R),
//                                         moved through the other tiles, lifted; through the
//                                         board's scroll offset and the real touch path
//   seed N                                seeds every following game's figure and colour draws
//                                         with N instead of the clock
class GameCommands {
public:
    static void registerAll(CommandRegistry& registry);
};

} // namespace driver
