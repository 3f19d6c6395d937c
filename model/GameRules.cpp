/*
 * Turns the events of play into changes of the GameProgress it points to and returns what each one
 * did. startRules() comes first, since it sets the facts and the pace that other methods read. A
 * removal scores through fillingRemoved(); when that reports a cleared board, boardCleared() must
 * follow, because the early return leaves the coverage and rewards to it. Score and coverage sums
 * saturate rather than wrap.
 */
#include "model/GameRules.h"

#include <algorithm>

#include "model/RulesTuning.h"
#include "model/SaturatingMath.h"

// Only the address is kept, so the record must outlive the rules.
GameRules::GameRules(GameProgress& record) : progress(&record) {}

void GameRules::startRules(const LevelFacts& level)
{
    facts = level;
    progress->resetCurrentGameProgress();
    pace = facts.initialPace;
    restartedScore = 0;
    restartedCover = 0;
}

float GameRules::clockStart() const
{
    return progress->gameType == GameProgress::GAME_TYPE_ZEN ? 0.0f : progress->gameTime;
}

float GameRules::clockWithBonus(int seconds, float timeLeft)
{
    // The fraction of the current second is dropped.
    return static_cast<float>(saturating::add(seconds, saturating::wholeSeconds(timeLeft)));
}

// Two cleared boards and 37 percent of the third give 237.
int GameRules::coverage() const
{
    return saturating::add(progress->clearedCoverage, progress->boardCoverage);
}

FillingCreatedOutcome GameRules::fillingCreated(bool replacement)
{
    FillingCreatedOutcome outcome;
    progress->blocksCreated = saturating::add(progress->blocksCreated, 1);
    if (progress->gameType == GameProgress::GAME_TYPE_HUNGER) {
        if (facts.largeTimeBonus)
            outcome.timeBonus =
                replacement ? RulesTuning::kHungerReplacementBonusLarge : RulesTuning::kHungerCreatedBonusLarge;
        else
            outcome.timeBonus = replacement ? RulesTuning::kHungerReplacementBonus : RulesTuning::kHungerCreatedBonus;
    }
    return outcome;
}

FillingRemovedOutcome GameRules::fillingRemoved(int points, int fillingMultiplier, int area, int covered, int playable)
{
    GameProgress& game = *progress;
    FillingRemovedOutcome outcome;
    // The filling's own multiplier counts here, not the game's current one, which rises only after
    // the scoring.
    outcome.points = saturating::multiply(points, fillingMultiplier);
    game.score = saturating::add(game.score, outcome.points);
    game.multiplier = std::min(game.multiplier + 1, game.maxMultiplier);
    outcome.multiplier = game.multiplier;
    if (playable > 0 && covered >= playable) {
        outcome.boardCleared = true;
        return outcome;
    }

    // Whole percent, rounded down: on a first board 99 of 200 tiles give 49, which does not
    // unlock, and 100 give 50, which does.
    game.boardCoverage = playable > 0 ? covered * 100 / playable : 0;
    outcome.coverage = coverage();
    // If the next level was open beforehand the flag stays false, so later removals that get here
    // past the threshold ask for a save again.
    if (game.gameType == GameProgress::GAME_TYPE_TIME_ATTACK && !game.nextLevelUnlocked &&
        outcome.coverage > RulesTuning::kUnlockCoverageAbove) {
        outcome.unlock = unlockCheck();
        outcome.levelResultSaved = true;
    }

    game.largestBlock = std::max(game.largestBlock, area);
    game.highestMultiplier = std::max(game.highestMultiplier, game.multiplier);
    if (game.gameType == GameProgress::GAME_TYPE_HUNGER)
        outcome.timeBonus =
            facts.largeTimeBonus ? RulesTuning::kHungerRemovedBonusLarge : RulesTuning::kHungerRemovedBonus;
    return outcome;
}

Unlock GameRules::unlockCheck()
{
    // Setting the flag keeps later removals from announcing the last board again; restartRules()
    // leaves it set.
    if (!facts.hasNextLevel) {
        progress->nextLevelUnlocked = true;
        return Unlock::LAST_BOARD;
    }
    // Already open: an earlier game unlocked it, and this one has nothing to announce.
    if (facts.nextLevelOpen)
        return Unlock::NONE;
    facts.nextLevelOpen = true;
    progress->nextLevelUnlocked = true;
    return Unlock::NEXT_BOARD;
}

BoardClearedOutcome GameRules::boardCleared()
{
    GameProgress& game = *progress;
    BoardClearedOutcome outcome;
    // The cap rises before the multiplier is lifted to half of it: a cap of 5 becomes 10, and a
    // multiplier of 3 becomes 5.
    game.maxMultiplier = saturating::add(game.maxMultiplier, RulesTuning::kMaxMultiplierPerBoard);
    game.multiplier = std::max(game.multiplier, game.maxMultiplier / 2);
    game.score = saturating::add(game.score, RulesTuning::kBoardClearedScore);
    game.clearedCoverage = saturating::add(game.clearedCoverage, RulesTuning::kBoardClearedCoverage);
    // The finished board now counts as 100 in clearedCoverage; keeping its percentage too would
    // make coverage() count it twice.
    game.boardCoverage = 0;

    // Compounds from board to board: the line runs at 1.1 times its initial speed after one, 1.21
    // after two.
    pace.lineSpeed *= RulesTuning::kLineSpeedPerBoard;
    pace.fillTime *= RulesTuning::kFillTimePerBoard;
    outcome.pace = pace;

    if (game.gameType == GameProgress::GAME_TYPE_TIME_ATTACK) {
        outcome.timeBonus = RulesTuning::kTimeAttackBoardClearedBonus;
        outcome.rearmLowTimeWarning = true;
    } else if (game.gameType == GameProgress::GAME_TYPE_HUNGER) {
        outcome.timeBonus =
            facts.largeTimeBonus ? RulesTuning::kHungerBoardClearedBonusLarge : RulesTuning::kHungerBoardClearedBonus;
    }
    return outcome;
}

void GameRules::fragmentsRemoved()
{
    progress->multiplier = RulesTuning::kStartMultiplier;
}

void GameRules::figureTimedOut()
{
    progress->multiplier = RulesTuning::kStartMultiplier;
}

void GameRules::figureAccepted()
{
    progress->figuresDrawn = saturating::add(progress->figuresDrawn, 1);
}

void GameRules::restartRules()
{
    GameProgress& game = *progress;
    // Both totals must be taken before the fields are zeroed below. addUpTo() needs values of at
    // least 0, hence the max.
    restartedScore = saturating::addUpTo(restartedScore, std::max(game.score, 0), kMaxTotal);
    restartedCover = saturating::addUpTo(restartedCover, std::max(coverage(), 0), kMaxTotal);

    game.multiplier = RulesTuning::kStartMultiplier;
    game.maxMultiplier = RulesTuning::kStartMaxMultiplier;
    game.score = 0;
    game.clearedCoverage = 0;
    game.boardCoverage = 0;
    // The flag tells of this game: the restarted one has beaten nothing yet.
    game.newHighScore = false;
    pace = facts.initialPace;
}
