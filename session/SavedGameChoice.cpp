/*
 * Translates between a saved record's level index and a level of the catalogue, and copies the
 * record's level, mode and time into the game container.
 */
#include "session/SavedGameChoice.h"

#include "app/GameContainer.h"
#include "levels/LevelsContainer.h"
#include "levels/LevelsLoader.h"

LevelsLoader* SavedGameChoice::levelOf(const SavedGame& r)
{
    const LevelsContainer* catalogue = LevelsContainer::singleton();
    if (r.levelIndex < 0 || r.levelIndex >= static_cast<int>(catalogue->mLevels.size()))
        return nullptr;
    return catalogue->mLevels[static_cast<std::size_t>(r.levelIndex)];
}

std::int32_t SavedGameChoice::indexOf(const LevelsLoader* level)
{
    // levelOf finds the same level again only while ids equal positions in the catalogue, counted
    // from 0.
    return level ? static_cast<std::int32_t>(level->mId) : -1;
}

void SavedGameChoice::chooseGame(const SavedGame& r, GameContainer& game)
{
    game.currentLevel = levelOf(r);
    game.gameType = static_cast<GameContainer::GAME_TYPE>(r.gameType);
    game.gameTime = r.gameTime;
    game.isPaused = false;
}
