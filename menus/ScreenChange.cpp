/*
 * Swaps whole scenes through a white fade; a null scene is ignored, so the running screen stays
 * when the next one could not be created.
 */
#include "menus/ScreenChange.h"

#include "engine/director/Director.h"
#include "game/GameScene.h"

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
    replaceWith(GameScene::scene());
}
