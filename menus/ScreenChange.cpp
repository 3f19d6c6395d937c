/*
 * Routes screen changes through the director with one shared white fade, and reaches the game's
 * screens through two function pointers that useGameScreens() must fill before startGame() can
 * work.
 */
#include "menus/ScreenChange.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"

ScreenChange::GameScreens ScreenChange::sGameScreens;

void ScreenChange::useGameScreens(const GameScreens& screens)
{
    sGameScreens = screens;
}

void ScreenChange::replaceWith(eng::Scene* scene)
{
    // A null scene, such as a failed build, changes nothing and the running screen stays.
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
    if (!sGameScreens.newGame) {
        eng::logError("ScreenChange: no game screen to start; the application object must hand the game's screens "
                      "over first (ScreenChange::useGameScreens)");
        return;
    }
    replaceWith(sGameScreens.newGame());
}

eng::Scene* ScreenChange::resumedGame()
{
    // An unset pointer gives the same null as no kept game.
    return sGameScreens.resumedGame ? sGameScreens.resumedGame() : nullptr;
}
