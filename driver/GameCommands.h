#pragma once

#include <memory>

#include "game/GameApp.h"

namespace driver {

class CommandRegistry;

// The game's script commands:
//   game LEVEL hunger|zen|time [MINUTES]  start a game of that level (1 = the first) in that mode
//   trace C,R C,R ...                     one finger down on the centre of board tile (C, R),
//                                         moved through the other tiles, lifted; through the
//                                         board's scroll offset and the real touch path
//   seed N                                seeds every following game's figure and colour draws
//                                         with N instead of the clock: before the application
//                                         starts, in the settings it is launched with; once it
//                                         runs, through GameApp::useSeed
class GameCommands {
public:
    // `launch` is what the driver's application is created with (shared with AppFactory's boot).
    static void registerAll(CommandRegistry& registry, std::shared_ptr<GameApp::Settings> launch);
};

} // namespace driver
