#pragma once

#include "engine/base/Color.h"
#include "figures/FiguresContainer.h"

#include <string>

class LevelsLoader;

// The one object that outlives scenes: the menus' choices for the next game, the state and
// statistics of the game being played, the two sound switches and the statistics of all games.
// It alone reads and writes the engine's key-value store. Main thread only.
class GameContainer {
public:
    // The numbers are part of the saved keys and must not change.
    enum GAME_TYPE : int {
        GAME_TYPE_NONE = 0,
        GAME_TYPE_TIME_ATTACK = 1,
        GAME_TYPE_ZEN = 2,
        GAME_TYPE_HUNGER = 3,
    };

    // Built on first use: loads the saved switches and statistics, then resets the progress.
    static GameContainer* singleton();

    // The per-game fields back to the start of a game.
    void resetCurrentGameProgress();

    // The overall statistics and the two switches, from and to the store.
    void loadFromDisk();
    void saveToDisk();

    // Best score and coverage of a level for a mode and time (zen always under 0 seconds);
    // 0 for both when nothing is saved.
    void getLevelScore(LevelsLoader const* level, int seconds, GAME_TYPE type, int& score, int& cover);
    // Saves the current game's result for currentLevel, gameType and gameTime where it beats the
    // stored one (or always when force is set), then the overall statistics. Beating the stored
    // score sets newHighScore.
    void saveLevelScore(bool force);
    void unlockLevel(LevelsLoader const* level, GAME_TYPE type);
    // Hunger shares the zen unlock.
    bool isLevelUnlocked(LevelsLoader const* level, GAME_TYPE type);
    // The level after currentLevel in the catalogue, or null after the last one (or without a
    // current level).
    LevelsLoader* getNextLevel();

    // The running game's saved record (SavedGameCodec's text), written and committed in one
    // transaction; "" when none is kept. Removing one that is not there writes nothing.
    void saveGameRecord(const std::string& record);
    std::string savedGameRecord();
    bool hasSavedGame();
    void removeSavedGame();

    // Toggle and save a switch; music restarts from its beginning when switched back on.
    void switchMusic();
    void switchEffects();
    void playMenuClickEffect();

    bool isPaused = false;
    FiguresContainer currentFigure;
    eng::RgbColor currentFigureColor{0, 0, 0};
    int multiplier = 0;
    int maxMultiplier = 0;
    int score = 0;
    int clearedCoverage = 0;
    int boardCoverage = 0;
    bool nextLevelUnlocked = false;
    bool newHighScore = false;
    LevelsLoader* currentLevel = nullptr; // owned by the level catalogue
    GAME_TYPE gameType = GAME_TYPE_NONE;
    float gameTime = 0.0f;
    float playTime = 0.0f;
    int blocksCreated = 0;
    int largestBlock = 0;
    int figuresDrawn = 0;
    int highestMultiplier = 0;
    float overallTime = 0.0f;
    int overallScore = 0;
    int overallCover = 0;
    bool musicOn = false;
    bool effectsOn = false;

private:
    GameContainer();
    GameContainer(const GameContainer&) = delete;
    GameContainer& operator=(const GameContainer&) = delete;
};
