#pragma once

#include "model/FillingModel.h"
#include "model/GameClock.h"

// One step of a running game, in this order:
//   1. the clocks: the game timer, the figure timeout and the play time;
//   2. the walking line;
//   3. the fillings: growth, and removal of the grown ones the line reaches (their tiles covered);
//   4. the fragments' ageing in the column the line entered (not in a step that covered the
//      board's last tile: that board is cleared before the line goes on).
// Nothing of it runs while the game is paused; the caller does not call it then. What happened
// comes back as events once the whole step is done; the rules and the views act on them in the
// order they are listed.
struct GameStep {
    // The length of one step: the director's fixed simulation step.
    static constexpr float kSeconds = 1.0f / 60.0f;

    struct Events {
        GameClock::Events clock;
        FillingModel::Events filling;
    };

    // Into `events`, which come in empty (their lists' room is kept: a step allocates nothing).
    static void advance(GameClock& clock, FillingModel& filling, float& playTime, float dtSeconds, Events& events);
};
