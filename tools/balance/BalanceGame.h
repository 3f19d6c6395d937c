#pragma once

#include "GameResult.h"

#include <string>

namespace balance {

// Plays one game headless with the autoplayer, from the game command to its end (or the cap, for
// zen, which has none), in this process, on a data folder of its own.
class BalanceGame {
public:
    // Ten minutes of game time: the end of a zen game, and a cap for a hunger game that never ends.
    static constexpr double kCapSeconds = 600.0;

    // False with the reason when the game could not start.
    static bool play(int level, const std::string& mode, unsigned seed, const std::string& dataDir, GameResult& result,
                     std::string& error);
};

} // namespace balance
