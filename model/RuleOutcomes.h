#pragma once

#include "model/GamePace.h"

// What one event of play did to a game, as the game session reports it; the scene shows it.

// Time attack's unlock made by a removal, if any.
enum class Unlock {
    NONE,
    NEXT_BOARD, // the next level opened for time attack, this one for zen and hunger
    LAST_BOARD, // the last level: it opened itself for zen and hunger
};

// The sound that ends a game whose time ran out.
enum class EndSound {
    STINGER, // a new best score or an unlock
    SUCCESS, // more than one board's worth of coverage
    SOFT_LOSE, // anything less
};

struct FillingCreatedOutcome {
    int timeBonus = 0; // whole seconds added to the clock (hunger), 0 for none
};

struct FillingRemovedOutcome {
    int points = 0; // what this removal scored
    int multiplier = 0; // the game's multiplier afterwards
    bool boardCleared = false; // the last tile is covered: the board-cleared rules apply instead
    int coverage = 0; // coverage shown: cleared boards plus this board
    Unlock unlock = Unlock::NONE;
    bool levelResultSaved = false; // time attack past the unlock threshold saved the result
    int timeBonus = 0;
};

struct BoardClearedOutcome {
    int timeBonus = 0; // whole seconds added to the clock (time attack and hunger)
    bool rearmLowTimeWarning = false; // time attack: the clock got a minute, warn again
    GamePace pace; // the faster pace the next board plays at
};
