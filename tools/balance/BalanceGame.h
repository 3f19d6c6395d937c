#pragma once

#include "GameResult.h"

#include <string>

class LevelsContainer;

namespace balance {

// Plays one game in the model alone (GamePlay, no scene, no store, no GL) with the model's
// autoplayer (bot::ModelPlayer), from a new game to its end, or to the cap for zen, which has
// none. The game is the one the scene would set up on the report's screen (GameSetup).
class BalanceGame {
public:
    // Ten minutes of game time: the end of a zen game, and a cap for a hunger game that never ends.
    static constexpr double kCapSeconds = 600.0;
    // The screen the games are set up for: the headless driver's window, a small screen's maps.
    static constexpr float kWindowWidth = 1280.0f;
    static constexpr float kWindowHeight = 720.0f;

    // False with the reason when the game could not start.
    static bool play(const LevelsContainer& catalogue, int level, const std::string& mode, unsigned seed,
                     GameResult& result, std::string& error);
};

} // namespace balance
