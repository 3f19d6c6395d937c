#pragma once

#include "engine/base/Color.h"
#include "figures/FiguresContainer.h"

// The state and statistics of the game being played, as plain values: the mode and its time,
// the required figure, the score, multiplier and coverage, the unlock and new-best flags and the
// statistics the summary shows. The game container (GameContainer) derives from it and keeps it
// between scenes with everything else that outlives them.
struct GameProgress {
    // The numbers are part of the saved keys and records and must not change.
    enum GAME_TYPE : int {
        GAME_TYPE_NONE = 0,
        GAME_TYPE_TIME_ATTACK = 1,
        GAME_TYPE_ZEN = 2,
        GAME_TYPE_HUNGER = 3,
    };

    // The per-game fields back to the start of a game (the mode, its time and the figure stay).
    void resetCurrentGameProgress();

    FiguresContainer currentFigure;
    eng::RgbColor currentFigureColor{0, 0, 0};
    int multiplier = 0;
    int maxMultiplier = 0;
    int score = 0;
    int clearedCoverage = 0;
    int boardCoverage = 0;
    bool nextLevelUnlocked = false;
    bool newHighScore = false;
    GAME_TYPE gameType = GAME_TYPE_NONE;
    float gameTime = 0.0f;
    float playTime = 0.0f;
    int blocksCreated = 0;
    int largestBlock = 0;
    int figuresDrawn = 0;
    int highestMultiplier = 0;
};
