#pragma once

#include <cstdint>

#include "app/GameContainer.h"
#include "model/GameRules.h"

class LevelsLoader;

// The rules of one running game with what they keep: the model's rules (GameRules: score,
// multiplier and its cap, coverage, time bonuses, unlocks, the cleared board's rewards and pace,
// the statistics) over the game container's per-game fields, plus what they leave to the store:
// the unlocks they make, the level result, the end of the game and the totals it adds. Free of
// nodes, sounds and GL. The game scene's game (GamePlay) plays the rules; the scene hands the
// outcomes that ask for the store to the session.
class GameSession : public GameRules {
public:
    // The session of `record` (the game container), with no game yet.
    explicit GameSession(GameContainer& record);

    // A new game of `level` in the record's mode: the per-game fields reset, the level's pace,
    // what the store says of the next level's unlock.
    void start(const LevelsLoader* level);

    // Writes to the store what a removal the rules made asks for: its unlock, the level result.
    void keepRemoval(const FillingRemovedOutcome& outcome);
    // The sound that ends a game whose result was saved: a new best or an unlock, a game past
    // one board, or anything less.
    EndSound endSound() const;
    // The game is over or left: its totals added (once: `totalsAdded` says whether they were)
    // and, in one transaction of the store, its level result, the overall statistics and the
    // removal of its saved record.
    void saveGameEnd(bool& totalsAdded);
    // Stores the level result where it beats the saved one, with the overall statistics.
    void saveLevelResult();
    // Adds everything this game played (every board and restart of it) to the overall
    // statistics. The game scene does this once, when the game is left.
    void addTotals();

    GameContainer* game; // the record; not owned
    const LevelsLoader* level = nullptr; // owned by the level catalogue
};
