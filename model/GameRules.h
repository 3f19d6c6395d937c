#pragma once

#include <cstdint>

#include "model/GamePace.h"
#include "model/GameProgress.h"
#include "model/RuleOutcomes.h"

// The rules of one running game as plain arithmetic on its progress: score, multiplier and its
// cap, coverage, time bonuses, unlocks, the cleared board's rewards and pace, the statistics.
// They read and write nothing else: what the store must keep (an unlock, a level result) comes
// back in the outcome, and the game session (GameSession) writes it.
class GameRules {
public:
    // What the rules must know of the level and of the unlocks made before this game.
    struct LevelFacts {
        GamePace initialPace; // the level's pace as loaded
        bool largeTimeBonus = false;
        bool hasNextLevel = false; // the catalogue has a level after this one
        bool nextLevelOpen = false; // that level is open for time attack already
    };

    explicit GameRules(GameProgress& progress);

    // A new game: the per-game fields reset, the level's pace.
    void startRules(const LevelFacts& level);
    // The value the game clock starts from: the mode's time, 0 in zen (it counts up).
    float clockStart() const;
    // The clock after a bonus: `seconds` more than the whole seconds left.
    static float clockWithBonus(int seconds, float timeLeft);

    // A filling was detected: one more created, and hunger's bonus.
    FillingCreatedOutcome fillingCreated(bool replacement);
    // The line removed a filling of `area` tiles worth `points` at the multiplier it was created
    // with; `covered` of the board's `playable` tiles are covered now. When that is all of them,
    // only the score and multiplier change here and boardCleared() follows. Time attack past the
    // unlock threshold makes its unlock here and asks for the level result to be saved.
    FillingRemovedOutcome fillingRemoved(int points, int fillingMultiplier, int area, int covered, int playable);
    // Every tile covered: a higher cap and multiplier, the bonus, 100 more coverage, a faster
    // pace, and the mode's time bonus.
    BoardClearedOutcome boardCleared();
    // Aged-out fragments were swept away, or the required figure timed out: the multiplier drops.
    void fragmentsRemoved();
    void figureTimedOut();
    void figureAccepted();
    // The player restarted: the interrupted game's score and coverage are kept for the totals;
    // the board's state, the pace and the new-best flag start again. The statistics run on.
    void restartRules();

    int coverage() const;

    GameProgress* progress; // not owned
    LevelFacts facts;
    GamePace pace;
    // What the restarted parts of a game may add up to: what the overall totals can hold.
    static constexpr std::int64_t kMaxTotal = std::int64_t(1) << 62;
    // Score and coverage of the game before its restarts, not yet in the overall statistics.
    std::int64_t restartedScore = 0;
    std::int64_t restartedCover = 0;

private:
    Unlock unlockCheck();
};
