#pragma once

#include "bot/Placement.h"
#include "bot/PlayerPace.h"
#include "model/GameLog.h"

#include <deque>
#include <vector>

class GamePlay;

namespace bot {

// Plays a game of the model (GamePlay), no scene and no window, as the autoplayer plays the game
// scene: it reads the required figure and the grid, chooses the placement with the same planner
// (PlacementPlanner), and traces it at the same pace: one touch's tile-level input before a step
// (a finger down on a tile, a move to the next, a lift), then the same think time. Having no
// window, it sees every tile at once and never pans, so on a board larger than the screen it
// places figures the scene's autoplayer would first pan to.
class ModelPlayer {
public:
    struct Stats {
        long figuresTraced = 0; // traces lifted with a full figure traced
        long tracesRejected = 0; // traces the game threw away (its figure changed under the trace)
        long idleSteps = 0; // steps with no room for the figure
    };

    explicit ModelPlayer(GamePlay& game, int thinkSteps = PlayerPace::kThinkFrames);

    // Call once before each step of the game.
    void step();

    const Stats& stats() const { return mStats; }

private:
    void planNextMove();
    void queueTrace(const Placement& placement);
    void checkLastTrace();

    GamePlay& mGame;
    int mThinkSteps;
    int mWait = 0;
    // What one touch hands the tracker: a finger down is also the tile under it.
    std::deque<std::vector<GameLog::Input>> mQueue;
    Stats mStats;
    // The figure count before the last trace, to tell accepted traces from rejected ones.
    int mFiguresBeforeTrace = -1;
};

} // namespace bot
