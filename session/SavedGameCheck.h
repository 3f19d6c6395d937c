#pragma once

#include <string>

#include "savegame/SavedGame.h"

// Whether a decoded saved game is one this game can have played, whatever version of the record
// it came from: the level, mode and map of this catalogue; every number within what a real game
// reaches (scores and totals bounded by the play time, counts, ids, passes and ages, clocks within
// the mode's time and bonuses, the pace of the boards cleared, positions on the board, a sane tile
// size); a consistent board (blocks on block tiles agreeing with their tile counts and the level's
// figures, an open trace that fits the figure, fillings over blocks, inside the board, apart, no
// more than it holds); and a game that had not ended. Nothing in a record that passes can
// overflow, divide by zero or run away when it is resumed and played. Plain data: no scene, no
// engine.
class SavedGameCheck {
public:
    SavedGameCheck() = delete;

    // The first rule `record` breaks, worded to follow "the saved game was dropped because ...",
    // or "" when it keeps them all.
    static std::string brokenRule(const SavedGame& record);

    // A clock that advances by 1/60 s steps in a float stops growing at 2^19 s (six days of play
    // in one game); twice that is past any real game and far from any overflow.
    static constexpr float kMaxClockSeconds = 1048576.0f;
    // Figures, fillings and block ids of one game: far past a lifetime of play, far from wrapping.
    static constexpr int kMaxCount = 1 << 24;
    static constexpr int kMaxBlockId = 1 << 30;
    // Every resource set's tiles are whole points in this range.
    static constexpr float kMinTileSize = 16.0f;
    static constexpr float kMaxTileSize = 256.0f;
    static constexpr float kMaxWindowSide = 65536.0f;
};
