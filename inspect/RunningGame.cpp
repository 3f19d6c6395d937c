/*
 * Finds the running game's layer and maps its board tiles to window positions.
 */
#include "inspect/RunningGame.h"

#include "board/Board.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "game/GameScene.h"

namespace inspect {

GameScene* RunningGame::layer()
{
    return GameScene::running();
}

eng::Point RunningGame::tileCentre(const GameScene& game, int column, int row)
{
    const float F = game.mBoard->mTileSize;
    // Rows count downwards while y grows upwards: with tile size 40 and height 400, column 2, row
    // 3 is (80, 280).
    const eng::Point inBoard(column * F, game.mBoard->mWinSize.height - row * F);
    return game.mScrollNode->convertToWorldSpace(inBoard);
}

} // namespace inspect
