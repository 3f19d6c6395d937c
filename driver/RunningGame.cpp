/*
 * Looks up the game layer by its tags each time it is asked and maps board tiles to window
 * positions.
 */
#include "driver/RunningGame.h"

#include "board/Board.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "game/GameScene.h"

namespace driver {

GameScene* RunningGame::layer()
{
    eng::Scene* scene = eng::Director::shared().runningScene();
    if (!scene || scene->tag() != GameScene::GAME_SCENE_TAG)
        return nullptr;
    return dynamic_cast<GameScene*>(scene->childByTag(GameScene::GAME_LAYER_TAG));
}

eng::Point RunningGame::tileCentre(const GameScene& game, int column, int row)
{
    const float F = game.mBoard->mTileSize;
    // Rows count downwards while y grows upwards: with tiles of 64 and a height of 640, tile (2,
    // 3) lies at (128, 448).
    const eng::Point inBoard(column * F, game.mBoard->mWinSize.height - row * F);
    return game.mScrollNode->convertToWorldSpace(inBoard);
}

} // namespace driver
