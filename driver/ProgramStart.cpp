#include "driver/ProgramStart.h"

#include "app/DisplayGlobals.h"
#include "app/GameContainer.h"
#include "app/ResourcePath.h"
#include "engine/files/FileUtils.h"
#include "engine/store/KeyValueStore.h"
#include "levels/LevelsContainer.h"
#include "levels/LevelsLoader.h"
#include "model/TileBlock.h"

namespace driver {

void ProgramStart::prepare(const std::string& dataDir, float diagonalInches)
{
    eng::FileUtils::shared().setDataDir(dataDir);
    eng::KeyValueStore::shared().reopen();
    TESSARI_GLOBAL_DISPLAY_DIAGONAL = diagonalInches;
    delete ResourcePath::mCurrentResourcePath;
    ResourcePath::mCurrentResourcePath = nullptr;
    // The container outlives a driver in this process; a new program would build it anew.
    GameContainer* game = GameContainer::singleton();
    game->loadFromDisk();
    game->resetCurrentGameProgress();
    game->isPaused = false;
    game->currentLevel = nullptr;
    game->gameType = GameContainer::GAME_TYPE_NONE;
    game->gameTime = 0.0f;
    TileBlock::sTileBlockIdCounter = 0;
    // The levels live for the whole process and keep the pace of a board cleared faster.
    for (LevelsLoader* level : LevelsContainer::singleton()->mLevels)
        level->resetBoardTimes();
}

} // namespace driver
