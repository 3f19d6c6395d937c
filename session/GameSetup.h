#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Geometry.h"
#include "model/GameLog.h"
#include "model/GameProgress.h"

class LevelsContainer;

// A new game's set-up (GameLog::Setup) as the game scene makes it, made from the level catalogue
// without a scene: what a game played by the model alone (GamePlay) starts from. The geometry
// the rules read (the tile size, the walking line's range, the border and line widths) is the
// resource set's for the window and the board laid out at full size in it; a board that the
// scene draws smaller to fit whole would stop its line a tile short instead.
class GameSetup {
public:
    struct Choice {
        int level = 1; // 1 = the catalogue's first level
        GameProgress::GAME_TYPE mode = GameProgress::GAME_TYPE_HUNGER;
        float gameTime = 30.0f; // the mode's length in seconds, as the menus set it (0 in zen)
        std::int64_t seed = 0; // the figure and colour draws, as a fixed seed seeds a new game
        eng::Size window{1280.0f, 720.0f}; // the screen the game would be shown on
        float diagonalInches = -1.0f; // of that screen; -1 unknown (a small screen)
        bool nextLevelOpen = false; // the store has the next level open for time attack already
        float stepSeconds = 1.0f / 60.0f; // the length of every step
    };

    // The set-up of `choice` from `catalogue` (built for the screen's class: its first levels'
    // maps depend on it). False with the reason when the choice cannot be played.
    static bool make(const LevelsContainer& catalogue, const Choice& choice, GameLog::Setup& setup, std::string& error);
};
