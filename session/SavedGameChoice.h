#pragma once

#include "savegame/SavedGame.h"

class GameContainer;
class LevelsLoader;

// The game a saved record chooses in this build's level catalogue: its level, mode and time.
// The record names its level by its place in the catalogue (SavedGame::levelIndex); the copy to
// and from the model (SavedGameModel) knows no catalogue.
class SavedGameChoice {
public:
    SavedGameChoice() = delete;

    // The level of a record SavedGameCheck passed; null for a place the catalogue lacks.
    static LevelsLoader* levelOf(const SavedGame& record);
    // The place of `level` in the catalogue, as a record keeps it; -1 for none.
    static std::int32_t indexOf(const LevelsLoader* level);
    // Before the game scene is built: the container's level, mode and time of the record.
    static void chooseGame(const SavedGame& record, GameContainer& game);
};
