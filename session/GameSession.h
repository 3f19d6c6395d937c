#pragma once

#include <cstdint>

#include "app/GameContainer.h"
#include "model/GamePace.h"
#include "session/RuleOutcomes.h"

class LevelsLoader;

// The rules of one running game, free of nodes, sounds and GL: score, multiplier and its cap,
// coverage, time bonuses, unlocks, the cleared board's rewards and pace, the statistics, the
// end of the game and the totals it adds. The per-game fields live in the game container (the
// record the menus, the summary and the store read); the session keeps what belongs to the
// running game alone, as plain data. The game scene calls one operation per event and presents
// the outcome; a tool can play the rules the same way without a scene.
class GameSession {
public:
    // The session of `record` (the game container), with no game yet.
    explicit GameSession(GameContainer& record);

    // A new game of `level` in the record's mode: the per-game fields reset, the level's pace.
    void start(const LevelsLoader* level);
    // The value the game clock starts from: the mode's time, 0 in zen (it counts up).
    float clockStart() const;
    // The clock after a bonus: `seconds` more than the whole seconds left.
    static float clockWithBonus(int seconds, float timeLeft);

    // A filling was detected: one more created, and hunger's bonus.
    FillingCreatedOutcome fillingCreated(bool replacement);
    // The line removed a filling of `area` tiles worth `points` at the multiplier it was created
    // with; `covered` of the board's `playable` tiles are covered now. When that is all of them,
    // only the score and multiplier change here and boardCleared() follows.
    FillingRemovedOutcome fillingRemoved(int points, int fillingMultiplier, int area, int covered, int playable);
    // Every tile covered: a higher cap and multiplier, the bonus, 100 more coverage, a faster
    // pace, and the mode's time bonus.
    BoardClearedOutcome boardCleared();
    // Aged-out fragments were swept away, or the required figure timed out: the multiplier drops.
    void fragmentsRemoved();
    void figureTimedOut();
    void figureAccepted();
    // The time ran out: the result is saved and the game's totals added; the sound that ends it.
    EndSound timeElapsed();
    // The player restarted: the interrupted result is saved and its score and coverage kept for
    // the totals; the board's state, the pace and the new-best flag start again. The statistics
    // (time played, fillings, figures, largest block, highest multiplier) run on.
    void restart();

    // Stores the level result where it beats the saved one, with the overall statistics.
    void saveLevelResult();
    // Adds everything this game played (every board and restart of it) to the overall
    // statistics. The game scene does this once, when the game is left.
    void addTotals();

    int coverage() const;

    GameContainer* game; // the record; not owned
    const LevelsLoader* level = nullptr; // owned by the level catalogue
    GamePace pace;
    // Score and coverage of the game before its restarts, not yet in the overall statistics.
    std::int64_t restartedScore = 0;
    std::int64_t restartedCover = 0;

private:
    bool largeTimeBonus() const;
    Unlock unlockCheck();
};
