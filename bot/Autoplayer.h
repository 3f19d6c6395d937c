#pragma once

#include "bot/Placement.h"
#include "bot/PlayerPace.h"
#include "engine/director/TouchInput.h"

#include <deque>
#include <string>
#include <vector>

class GameScene;

namespace bot {

class TouchSink;

// Plays the game scene the way a player would: it reads the required figure and the board,
// chooses a placement (PlacementPlanner), pans the board with two fingers when the placement is
// out of sight, traces the figure with one finger (two strokes where the figure needs them), and
// taps away tips and the pause overlay. It never calls the game's rules directly: every effect
// goes through the same touch path as a finger's.
//
// Call step() once per frame, before the frame runs; each call sends at most one touch event, so
// the game sees a trace unfold over frames as it would from a hand. Deterministic: the same game
// and the same calls give the same touches.
class Autoplayer {
public:
    struct Stats {
        long figuresTraced = 0; // traces lifted with a full figure traced
        long tracesRejected = 0; // traces the game threw away (its figure changed under the trace)
        long pans = 0;
        long taps = 0;
        long idleFrames = 0; // frames with nothing to do: no room for the figure, a menu
    };

    explicit Autoplayer(TouchSink& sink, int thinkFrames = PlayerPace::kThinkFrames);
    // Counts carried over from an earlier run of the autoplayer, so a script's totals add up.
    Autoplayer(TouchSink& sink, const Stats& carried, int thinkFrames = PlayerPace::kThinkFrames);

    void step();
    // Sends what is left of the gesture under way at once, so no finger stays down when the
    // autoplayer stops.
    void liftFingers();

    // On the menus, the autoplayer picks time attack, four minutes, the furthest level it has
    // unlocked, then the next board or the same one again from the summary. Off: it waits on
    // every screen but the game.
    void setNavigatesMenus(bool navigates) { mNavigatesMenus = navigates; }

    const Stats& stats() const { return mStats; }

private:
    struct Event {
        eng::TouchPhase phase;
        std::vector<eng::TouchInput> touches;
    };

    void planNextMove(GameScene& scene);
    void navigateMenus();
    void queueTap(const eng::Point& glPoint);
    // A two-finger pan by `viewDelta` window pixels, kept on the window.
    void queuePan(const eng::Point& viewDelta);
    void queueTrace(const Placement& placement, const GameScene& scene);
    // Window pixels of a tile's centre at the board's present scroll position.
    eng::Point tileInWindow(const GameScene& scene, const Cell& cell) const;
    // Every tile lies on the window, clear of its edges and of the pause button.
    bool visible(const GameScene& scene, const std::vector<Cell>& cells) const;
    void checkLastTrace();
    void send(const Event& event);

    TouchSink& mSink;
    int mThinkFrames;
    int mWait = 0;
    std::deque<Event> mQueue;
    Stats mStats;
    // Set after a pan, so the next plan does not chase the same unreachable placement.
    bool mVisibleOnly = false;
    bool mNavigatesMenus = true;
    // The figure count before the last trace, to tell accepted traces from rejected ones.
    int mFiguresBeforeTrace = -1;
};

} // namespace bot
