#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

// A whole game in the model alone: the grid, the fillings and the line, the clocks, the trace,
// the progress, the rules and the figure draws, played from tile-level input and steps as the
// game scene plays them, with no scene, no store and no GL. What the store would keep (unlocks,
// level results, totals) is left out: the rules' outcomes say it, and nothing here reads it back.
class GamePlay : private IOnFingerTrackerCallback {
public:
    // A new game as the scene builds one: the level's map, the rules at the level's pace, the
    // clock at the mode's time, the first figure drawn.
    explicit GamePlay(const GameLog::Setup& setup);
    GamePlay(const GamePlay&) = delete;
    GamePlay& operator=(const GamePlay&) = delete;

    // One tile-level input, as the scene hands it to the tracker.
    void input(const GameLog::Input& input);
    // One step of the model (GameStep) and the rules for its events, in their order.
    GameStep::Events step();
    // The whole log: its inputs before their steps, then its steps.
    void replay(const GameLog& log);
    // The log's steps from `first` up to (not including) `end`, each after the inputs that came
    // before it; the inputs after the log's last step come with its end. A game saved after
    // replay(log, 0, k) and restored goes on with replay(log, k, log.steps).
    void replay(const GameLog& log, int first, int end);

    // The countdown has ended.
    bool ended() const { return clock.countsDown() && !clock.mTimerRunning; }

    // The game's state as text, one fact per line in a fixed order: what the rules decided (the
    // same text the pinned games' test builds from the driver's dump), and its FNV-1a hash.
    std::string canonicalState() const;
    static std::uint64_t hashOf(const std::string& text);

    GameLog::Setup setup;
    Random48 random;
    GameProgress progress;
    GameRules rules;
    BoardGrid board;
    FillingModel filling;
    GameClock clock;
    FingerTracker tracker;

private:
    void onNewTileDrawn(int x, int y, const FigureMask& mask) override;
    void onInvalidTile() override;
    void checkDrawnFigure();
    void acceptedNewFigure();
    void setupNewFigure();
    void applyTimeBonus(int seconds);
    void boardClearedWithinTime();
    void restart();
};
