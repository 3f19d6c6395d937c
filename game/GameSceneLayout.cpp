// The game laid out again for a new window size.
#include "game/GameScene.h"

#include "app/ResourcePath.h"
#include "board/Board.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "savegame/SavedGame.h"

void GameScene::onWindowResized()
{
    handOverToNewLayer();
}

void GameScene::handOverToNewLayer()
{
    eng::Node* scene = parent();
    if (!scene || mHandedOver)
        return;
    const SavedGame record = savedGame();
    GameScene* fresh = GameScene::layer();
    if (!fresh) {
        eng::logWarning("the game could not be built for the new window; it stays as it was laid out");
        return;
    }
    fresh->restoreSavedGame(record, false);
    fresh->mVisitingTutorial = mVisitingTutorial;
    // This layer may go with its scene's reference below.
    const eng::RefPtr<GameScene> keep(this);
    mHandedOver = true;
    mSavingStopped = true;
    const int z = zOrder();
    scene->removeChild(this, true);
    scene->addChild(fresh, z, GAME_LAYER_TAG);
}
