#include "session/GameSession.h"

#include <algorithm>

#include "levels/LevelsLoader.h"
#include "model/RulesTuning.h"
#include "model/SaturatingMath.h"

GameSession::GameSession(GameContainer& record) : game(&record) {}

void GameSession::start(const LevelsLoader* newLevel)
{
    level = newLevel;
    game->resetCurrentGameProgress();
    pace = level ? GamePace{level->mInitialLineSpeed, level->mInitialFillTime} : GamePace{};
    restartedScore = 0;
    restartedCover = 0;
}

float GameSession::clockStart() const
{
    return game->gameType == GameContainer::GAME_TYPE_ZEN ? 0.0f : game->gameTime;
}

float GameSession::clockWithBonus(int seconds, float timeLeft)
{
    // The fraction of the current second is dropped.
    return static_cast<float>(saturating::add(seconds, saturating::wholeSeconds(timeLeft)));
}

bool GameSession::largeTimeBonus() const
{
    return level && level->mLargeTimeBonus;
}

int GameSession::coverage() const
{
    return saturating::add(game->clearedCoverage, game->boardCoverage);
}

FillingCreatedOutcome GameSession::fillingCreated(bool replacement)
{
    FillingCreatedOutcome outcome;
    game->blocksCreated = saturating::add(game->blocksCreated, 1);
    if (game->gameType == GameContainer::GAME_TYPE_HUNGER) {
        if (largeTimeBonus())
            outcome.timeBonus =
                replacement ? RulesTuning::kHungerReplacementBonusLarge : RulesTuning::kHungerCreatedBonusLarge;
        else
            outcome.timeBonus = replacement ? RulesTuning::kHungerReplacementBonus : RulesTuning::kHungerCreatedBonus;
    }
    return outcome;
}

FillingRemovedOutcome GameSession::fillingRemoved(int points, int fillingMultiplier, int area, int covered,
                                                  int playable)
{
    FillingRemovedOutcome outcome;
    outcome.points = saturating::multiply(points, fillingMultiplier);
    game->score = saturating::add(game->score, outcome.points);
    game->multiplier = std::min(game->multiplier + 1, game->maxMultiplier);
    outcome.multiplier = game->multiplier;
    if (playable > 0 && covered >= playable) {
        outcome.boardCleared = true;
        return outcome;
    }

    game->boardCoverage = playable > 0 ? covered * 100 / playable : 0;
    outcome.coverage = coverage();
    if (game->gameType == GameContainer::GAME_TYPE_TIME_ATTACK && !game->nextLevelUnlocked &&
        outcome.coverage > RulesTuning::kUnlockCoverageAbove) {
        outcome.unlock = unlockCheck();
        saveLevelResult();
        outcome.levelResultSaved = true;
    }

    game->largestBlock = std::max(game->largestBlock, area);
    game->highestMultiplier = std::max(game->highestMultiplier, game->multiplier);
    if (game->gameType == GameContainer::GAME_TYPE_HUNGER)
        outcome.timeBonus = largeTimeBonus() ? RulesTuning::kHungerRemovedBonusLarge : RulesTuning::kHungerRemovedBonus;
    return outcome;
}

Unlock GameSession::unlockCheck()
{
    LevelsLoader* next = game->getNextLevel();
    if (!next) {
        game->unlockLevel(game->currentLevel, GameContainer::GAME_TYPE_ZEN);
        game->nextLevelUnlocked = true;
        return Unlock::LAST_BOARD;
    }
    // Already open: an earlier game unlocked it, and this one has nothing to announce.
    if (game->isLevelUnlocked(next, GameContainer::GAME_TYPE_TIME_ATTACK))
        return Unlock::NONE;
    game->unlockLevel(next, GameContainer::GAME_TYPE_TIME_ATTACK);
    game->unlockLevel(game->currentLevel, GameContainer::GAME_TYPE_ZEN);
    game->nextLevelUnlocked = true;
    return Unlock::NEXT_BOARD;
}

BoardClearedOutcome GameSession::boardCleared()
{
    BoardClearedOutcome outcome;
    game->maxMultiplier = saturating::add(game->maxMultiplier, RulesTuning::kMaxMultiplierPerBoard);
    game->multiplier = std::max(game->multiplier, game->maxMultiplier / 2);
    game->score = saturating::add(game->score, RulesTuning::kBoardClearedScore);
    game->clearedCoverage = saturating::add(game->clearedCoverage, RulesTuning::kBoardClearedCoverage);
    game->boardCoverage = 0;

    pace.lineSpeed *= RulesTuning::kLineSpeedPerBoard;
    pace.fillTime *= RulesTuning::kFillTimePerBoard;
    outcome.pace = pace;

    if (game->gameType == GameContainer::GAME_TYPE_TIME_ATTACK) {
        outcome.timeBonus = RulesTuning::kTimeAttackBoardClearedBonus;
        outcome.rearmLowTimeWarning = true;
    } else if (game->gameType == GameContainer::GAME_TYPE_HUNGER) {
        outcome.timeBonus =
            largeTimeBonus() ? RulesTuning::kHungerBoardClearedBonusLarge : RulesTuning::kHungerBoardClearedBonus;
    }
    return outcome;
}

void GameSession::fragmentsRemoved()
{
    game->multiplier = RulesTuning::kStartMultiplier;
}

void GameSession::figureTimedOut()
{
    game->multiplier = RulesTuning::kStartMultiplier;
}

void GameSession::figureAccepted()
{
    game->figuresDrawn = saturating::add(game->figuresDrawn, 1);
}

EndSound GameSession::timeElapsed()
{
    // Saving is what finds a new best score, and the end sound tells the player about it.
    saveLevelResult();
    if (game->newHighScore || game->nextLevelUnlocked)
        return EndSound::STINGER;
    if (coverage() > RulesTuning::kSuccessCoverageAbove)
        return EndSound::SUCCESS;
    return EndSound::SOFT_LOSE;
}

void GameSession::restart()
{
    saveLevelResult();
    restartedScore = saturating::addUpTo(restartedScore, std::max(game->score, 0), GameContainer::kMaxOverallTotal);
    restartedCover = saturating::addUpTo(restartedCover, std::max(coverage(), 0), GameContainer::kMaxOverallTotal);

    game->multiplier = RulesTuning::kStartMultiplier;
    game->maxMultiplier = RulesTuning::kStartMaxMultiplier;
    game->score = 0;
    game->clearedCoverage = 0;
    game->boardCoverage = 0;
    // The flag tells of this game: the restarted one has beaten nothing yet.
    game->newHighScore = false;
    pace = level ? GamePace{level->mInitialLineSpeed, level->mInitialFillTime} : GamePace{};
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
    game->overallScore = saturating::addUpTo(game->overallScore,
                                             saturating::addUpTo(std::max<std::int64_t>(restartedScore, 0),
                                                                 std::max(game->score, 0), most),
                                             most);
    game->overallCover = saturating::addUpTo(game->overallCover,
                                             saturating::addUpTo(std::max<std::int64_t>(restartedCover, 0),
                                                                 std::max(coverage(), 0), most),
                                             most);
    restartedScore = 0;
    restartedCover = 0;
}
