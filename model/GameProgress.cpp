/*
 * Resets with literal values; 1 and 5 match RulesTuning's start values used by
 * GameRules::restartRules(), so change both together.
 */
#include "model/GameProgress.h"

void GameProgress::resetCurrentGameProgress()
{
    multiplier = 1;
    maxMultiplier = 5;
    score = 0;
    clearedCoverage = 0;
    boardCoverage = 0;
    nextLevelUnlocked = false;
    newHighScore = false;
    playTime = 0.0f;
    blocksCreated = 0;
    largestBlock = 0;
    figuresDrawn = 0;
    highestMultiplier = 0;
}
