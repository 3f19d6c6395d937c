#pragma once

#include <string>

#include "app/GameContainer.h"

namespace inspect {

// Starts a game of one level in one mode straight away, without the menus: what the
// --level/--mode/--minutes flags and the driver's `game` command do, so a tester or a bug report
// can go to the game in one line.
class GameLaunch {
public:
    struct Choice {
        int level = 0; // 1 = the catalogue's first level; 0 = no game asked for
        GameContainer::GAME_TYPE mode = GameContainer::GAME_TYPE_HUNGER;
        int minutes = 4; // time attack only: 4, 6 or 8
    };

    // "hunger", "zen" or "time"; false for anything else.
    static bool parseMode(const std::string& text, GameContainer::GAME_TYPE& mode);
    // "" when the choice can be played, else what is wrong with it, for the user.
    static std::string check(const Choice& choice);
    // Puts the choice into the game container and shows a new game scene in place of the
    // running scene (or as the first one). "" or what went wrong.
    static std::string start(const Choice& choice);
    // The game's length in seconds as the menus set it: hunger 30, zen 0, time attack its minutes.
    static float gameTimeFor(const Choice& choice);
    // The driver line that starts the same game: "game 3 time 6", "game 1 zen".
    static std::string scriptLine(const Choice& choice);
    // The number of levels in the catalogue.
    static int levelCount();
};

} // namespace inspect
