#include "menus/ScreenChange.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#if __has_include("game/GameScene.h")
#include "game/GameScene.h"
#define TESSARIX_HAS_GAME_SCENE 1
#endif

void ScreenChange::replaceWith(eng::Scene* scene)
{
    if (scene)
        eng::Director::shared().replaceSceneWithFade(scene, kFadeSec, eng::RgbColor(255, 255, 255));
}

void ScreenChange::pushOver(eng::Scene* scene)
{
    if (scene)
        eng::Director::shared().pushSceneWithFade(scene, kFadeSec, eng::RgbColor(255, 255, 255));
}

void ScreenChange::startGame()
{
#ifdef TESSARIX_HAS_GAME_SCENE
    replaceWith(GameScene::scene());
#else
    // Until the game scene joins the build, the menus stay where they are.
    eng::logWarning("this build has no game scene yet; the menu stays");
#endif
}
