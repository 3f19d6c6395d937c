/*
 * Ties the rules of play to the record that keeps levels, scores and totals. Starting gathers the
 * facts of the level for the rules; afterwards the outcome of a removal is turned into unlocks and
 * saved results, and the end of a game into overall totals.
 */
#include "session/GameSession.h"

#include <algorithm>

#include "levels/LevelsLoader.h"
#include "model/RulesTuning.h"
#include "model/SaturatingMath.h"

static_assert(GameRules::kMaxTotal == GameContainer::kMaxOverallTotal, "a restart keeps what the totals can hold");

// The same record serves the rules as their base and is kept by address, so it must outlive the
// session.
GameSession::GameSession(GameContainer& record) : GameRules(record), game(&record) {}

// Without a level the pace and bonus keep their defaults. The next level is tested for null before
// its lock is asked about.
void GameSession::start(const LevelsLoader* newLevel)
{
    level = newLevel;
    LevelFacts levelFacts;
    if (level) {
        levelFacts.initialPace = GamePace{level->mInitialLineSpeed, level->mInitialFillTime};
        levelFacts.largeTimeBonus = level->mLargeTimeBonus;
    }
    const LevelsLoader* next = game->getNextLevel();
    levelFacts.hasNextLevel = next != nullptr;
    levelFacts.nextLevelOpen = next && game->isLevelUnlocked(next, GameContainer::GAME_TYPE_TIME_ATTACK);
    startRules(levelFacts);
}

void GameSession::keepRemoval(const FillingRemovedOutcome& outcome)
{
    if (outcome.unlock == Unlock::NEXT_BOARD) {
        game->unlockLevel(game->getNextLevel(), GameContainer::GAME_TYPE_TIME_ATTACK);
        game->unlockLevel(game->currentLevel, GameContainer::GAME_TYPE_ZEN);
    } else if (outcome.unlock == Unlock::LAST_BOARD) {
        game->unlockLevel(game->currentLevel, GameContainer::GAME_TYPE_ZEN);
    }
    if (outcome.levelResultSaved)
        saveLevelResult();
}

// The order decides: a high score or an unlocked level wins over any coverage.
EndSound GameSession::endSound() const
{
    if (game->newHighScore || game->nextLevelUnlocked)
        return EndSound::STINGER;
    if (coverage() > RulesTuning::kSuccessCoverageAbove)
        return EndSound::SUCCESS;
    return EndSound::SOFT_LOSE;
}

// The caller keeps the flag, so a repeated call saves again but adds the totals once.
void GameSession::saveGameEnd(bool& totalsAdded)
{
    if (!totalsAdded) {
        totalsAdded = true;
        addTotals();
    }
    game->saveGameEnd();
}

void GameSession::saveLevelResult()
{
    game->saveLevelScore(false);
}

void GameSession::addTotals()
{
    // Each part is at least 0 and the totals stay within the range the store's values are read in.
    const std::int64_t most = GameContainer::kMaxOverallTotal;
    game->overallTime = std::min(game->overallTime + std::max(game->playTime, 0.0f), GameContainer::kMaxOverallSeconds);
    // Overall 1000, restarted 300 and score 50 give 1350. Both sums are capped.
    game->overallScore = saturating::addUpTo(game->overallScore,
                                             saturating::addUpTo(std::max<std::int64_t>(restartedScore, 0),
                                                                 std::max(game->score, 0), most),
                                             most);
    game->overallCover = saturating::addUpTo(game->overallCover,
                                             saturating::addUpTo(std::max<std::int64_t>(restartedCover, 0),
                                                                 std::max(coverage(), 0), most),
                                             most);
    // Now counted in the totals, so they are zeroed.
    restartedScore = 0;
    restartedCover = 0;
}
