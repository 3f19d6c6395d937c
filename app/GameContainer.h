#pragma once

#include <cstdint>

#include "engine/base/Color.h"
#include "figures/FiguresContainer.h"
#include "model/GameProgress.h"

#include <string>

class LevelsLoader;

// The one object that outlives scenes: the menus' choices for the next game, the state and
// statistics of the game being played (GameProgress, its model part: the mode and time, the
// figure, score, multiplier, coverage, flags and statistics), the two sound switches and the
// statistics of all games. It alone reads and writes the engine's key-value store. Main thread
// only.
class GameContainer : public GameProgress {
public:
    // Built on first use: loads the saved switches and statistics, then resets the progress.
    static GameContainer* singleton();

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
    // The end of a game in one transaction: the level result (as saveLevelScore), the overall
    // statistics and the removal of the saved game's record. A kill after it loses nothing of
    // the game; a kill before it leaves the record, which the next start resumes.
    void saveGameEnd();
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
    // Its size in bytes, read without loading it.
    std::size_t savedGameRecordSize();
    bool hasSavedGame();
    void removeSavedGame();
    // Removes one larger than any saved game, and gives its space back.
    void removeOversizedSavedGame();

    // Toggle and save a switch; music restarts from its beginning when switched back on.
    void switchMusic();
    void switchEffects();
    void playMenuClickEffect();

    bool isPaused = false;
    LevelsLoader* currentLevel = nullptr; // owned by the level catalogue
    // The totals of every game, at 64 bits: a long-time player's sum outgrows an int. Read from
    // the store clamped to their sane ranges (below).
    double overallTime = 0.0;
    std::int64_t overallScore = 0;
    std::int64_t overallCover = 0;
    bool musicOn = false;
    bool effectsOn = false;

    // The ranges a value read from the store is clamped to before use: a damaged or hand-edited
    // store cannot make a total negative, infinite or near overflow, nor a best score negative.
    static constexpr double kMaxOverallSeconds = 100.0 * 365 * 24 * 3600; // a century of play
    static constexpr std::int64_t kMaxOverallTotal = std::int64_t(1) << 62; // far from wrapping
    static constexpr int kMaxLevelResult = 2147483647;

private:
    GameContainer();
    // The sets of saveLevelScore and saveToDisk, to be committed by the caller's flush.
    void stageLevelScore(bool force);
    void stageOverall();
    GameContainer(const GameContainer&) = delete;
    GameContainer& operator=(const GameContainer&) = delete;
};
