/*
 * Ties the application's life cycle to the director and the audio engine. Launch sets up the
 * director before handing it the splash scene; background and foreground then mirror each other,
 * with GameContainer's two switches deciding which sounds are touched.
 */
#include "app/GameApp.h"

#include "app/GameContainer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "menus/SplashScene.h"

GameApp::~GameApp()
{
    eng::AudioEngine::shared().end();
}

bool GameApp::initInstance()
{
    return true;
}

bool GameApp::applicationDidFinishLaunching()
{
    eng::Director& director = eng::Director::shared();
    director.enableRetinaDisplay(true);
    director.setAnimationInterval(1.0 / 60);
    director.setProjection(eng::Projection::TwoD);
    director.runWithScene(SplashScene::scene());
    return true;
}

void GameApp::applicationDidEnterBackground()
{
    GameContainer* game = GameContainer::singleton();
    eng::Director& director = eng::Director::shared();
    director.stopAnimation();
    director.pause();
    if (game->musicOn)
        eng::AudioEngine::shared().pauseBackgroundMusic();
    // Effects are stopped, not paused, so the return to the foreground has only music to resume.
    if (game->effectsOn)
        eng::AudioEngine::shared().stopAllEffects();
}

void GameApp::applicationWillEnterForeground()
{
    eng::Director& director = eng::Director::shared();
    director.stopAnimation();
    director.resume();
    director.startAnimation();
    if (GameContainer::singleton()->musicOn)
        eng::AudioEngine::shared().resumeBackgroundMusic();
}
