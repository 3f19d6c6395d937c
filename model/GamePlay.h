#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "figures/FigureMask.h"
#include "figures/FingerTracker.h"
#include "figures/IOnFingerTrackerCallback.h"
#include "model/BoardGrid.h"
#include "model/FillingModel.h"
#include "model/GameClock.h"
#include "model/GameLog.h"
#include "model/GameProgress.h"
#include "model/GameRules.h"
#include "model/GameStep.h"
#include "model/Random48.h"
#include "model/RuleOutcomes.h"

// A whole game in the model: the grid, the fillings and the line, the clocks, the trace, the
// progress, the rules and the figure draws, played from tile-level input and steps. The one copy
// of what an input or a step does to a game. Headless it owns its parts; in the game scene it
// plays on the parts the scene's nodes are built on (the board's grid, the filling's model, the
// score board's clocks, the container's progress, the session's rules, the scene's tracker), so
// the nodes show the very state it changes. What happened comes back as Events once the input or
// step is done; what the store keeps (unlocks, level results, totals) is the caller's to write
// from them.
// final: the tracker's callback interface has no virtual destructor, so nothing may derive from
// a game that is deleted through its own type (clang refuses it under -Werror).
class GamePlay final : private IOnFingerTrackerCallback {
public:
    // The model parts of one game, none owned by the game.
    struct Parts {
        GameProgress* progress;
        GameRules* rules; // over `progress`
        BoardGrid* board; // loaded with the level's map
        FillingModel* filling; // attached to `board`, at the rules' pace
        GameClock* clock;
        FingerTracker* tracker;
    };

    struct TracedTile {
        int x;
        int y;
    };
    struct Created {
        FillBlockBox fill;
        FillingCreatedOutcome outcome;
    };
    struct Removed {
        FillBlockBox fill; // its view's labels still on it
        FillingRemovedOutcome outcome;
    };
    // What the views have to show of one input, step or single operation, in the order the game
    // met it. A time bonus and a new figure are already in the clocks and the progress.
    struct Events {
        // Empty again, keeping what the lists hold room for: a step allocates nothing.
        void clear();

        // --- the trace ---
        std::vector<TracedTile> traced; // tiles that joined the open trace
        bool traceRefused = false; // the open trace was refused and forgotten
        // A lift ended a trace that is not the figure: the shape it made.
        bool shapeRefused = false;
        FigureMask refusedShape;
        bool figureAccepted = false; // the trace became a block of the board
        bool fillingsChanged = false; // the scan after it created or replaced fillings
        std::vector<Created> created;
        // --- the step (its clocks' and filling's own events in `step`) ---
        GameStep::Events step;
        bool figureTimedOut = false; // the multiplier fell and a new figure was drawn
        std::vector<Removed> removed; // the last one may have cleared the board
        bool boardCleared = false; // then: the grid and the line started again, a new figure
        BoardClearedOutcome cleared;
        bool fragmentsRemoved = false; // the multiplier fell
        // --- any ---
        bool clockSet = false; // the game timer was set anew (a bonus, a restart): the figure's time too
        bool newFigure = false; // a new required figure was drawn
        bool restarted = false;
    };

    // A new game on parts of its own, as the scene builds one: the level's map, the rules at the
    // level's pace, the clock at the mode's time, the first figure drawn.
    explicit GamePlay(const GameLog::Setup& setup);
    // A game on `parts`, whose rules have started; newGame() sets the clock and draws the first
    // figure. The setup gives the draws' state, the figures and the palette.
    GamePlay(const GameLog::Setup& setup, const Parts& parts);
    GamePlay(const GamePlay&) = delete;
    GamePlay& operator=(const GamePlay&) = delete;
    ~GamePlay();

    // Every operation below reports what it alone did (with what it led to): its Events, valid
    // until the next call into the game. Called from inside another, it adds to that one's.

    // The clock at the mode's start, the first figure.
    const Events& newGame();
    // Every input and step from now on is appended to `log` (not owned; null stops it).
    void recordInto(GameLog* log) { mLog = log; }

    // One tile-level input, as the finger tracker takes it.
    const Events& input(const GameLog::Input& input);
    // One step of the model (GameStep) and the rules for its events, in their order.
    const Events& step(float dtSeconds);
    const Events& step() { return step(setup.stepSeconds); }
    // The whole log: its inputs before their steps, then its steps.
    void replay(const GameLog& log);
    // The log's steps from `first` up to (not including) `end`, each after the inputs that came
    // before it; the inputs after the log's last step come with its end. A game saved after
    // replay(log, 0, k) and restored goes on with replay(log, k, log.steps).
    void replay(const GameLog& log, int first, int end);

    // --- the operations an input or a step is made of ---
    // The trace when the finger lifts: accepted, left open for another stroke, or refused.
    const Events& checkDrawnFigure();
    // The trace becomes a block; the fillings it closed are created; the next figure.
    const Events& acceptedNewFigure();
    // The next figure, then its colour, from the draws; its time starts from 0.
    const Events& setupNewFigure();
    // The open trace is refused and forgotten.
    const Events& refuseTrace();
    const Events& fillingCreated(const FillBlockBox& fill);
    // The line removed `fill`, which left `coveredCount` tiles covered.
    const Events& fillingRemoved(const FillBlockBox& fill, int coveredCount);
    const Events& boardClearedWithinTime();
    const Events& figureTimedOut();
    const Events& fragmentsRemoved();
    const Events& restart();

    // The countdown has ended.
    bool ended() const { return clock.countsDown() && !clock.mTimerRunning; }

    // The game's state as text, one fact per line in a fixed order: what the rules decided (the
    // same text the pinned games' test builds from the driver's dump), and its FNV-1a hash.
    std::string canonicalState() const;
    static std::uint64_t hashOf(const std::string& text);

private:
    struct OwnedParts;
    GamePlay(const GameLog::Setup& setup, std::unique_ptr<OwnedParts>&& owned);
    GamePlay(const GameLog::Setup& setup, const Parts& parts, std::unique_ptr<OwnedParts>&& owned);
    std::unique_ptr<OwnedParts> mOwned; // the parts of a headless game; first, as the others refer to it

public:
    GameLog::Setup setup;
    Random48 random; // the draws of this game
    GameProgress& progress;
    GameRules& rules;
    BoardGrid& board;
    FillingModel& filling;
    GameClock& clock;
    FingerTracker& tracker;

private:
    void onNewTileDrawn(int x, int y, const FigureMask& mask) override;
    void onInvalidTile() override;
    void applyTimeBonus(int seconds);
    // One operation called from outside: its events start empty (nested ones add to them), and
    // one that is not an input or a step breaks the log, which cannot say it.
    class Call {
    public:
        explicit Call(GamePlay& game, bool logged = false);
        ~Call();
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;

    private:
        GamePlay& mGame;
    };
    Events mEvents;
    int mCallDepth = 0;
    GameLog* mLog = nullptr;
};
