#include "game/GameApp.h"

#include "app/DisplayGlobals.h"
#include "app/GameContainer.h"
#include "app/IOnWindowResizedCallback.h"
#include "app/ResourcePath.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "game/GameScene.h"
#include "menus/MenuTutorial.h"
#include "menus/SaveTroubleNotice.h"
#include "menus/ScreenChange.h"
#include "menus/SplashScene.h"
#include "model/RandomSource.h"

#include <vector>

namespace {

// A game is in progress: on show, or under the tutorial pushed over it from its pause overlay.
bool gameInProgress()
{
    if (GameScene::running())
        return true;
    eng::Scene* scene = eng::Director::shared().runningScene();
    if (!scene)
        return false;
    for (eng::Node* child : scene->children())
        if (auto* tutorial = dynamic_cast<MenuTutorial*>(child))
            return tutorial->mFromGame;
    return false;
}

} // namespace

GameApp::GameApp(const Settings& settings) : mSettings(settings) {}

GameApp::~GameApp()
{
    eng::AudioEngine::shared().end();
}

bool GameApp::initInstance()
{
    useSeed(mSettings.seed);
    return true;
}

void GameApp::useSeed(std::optional<std::int64_t> seed)
{
    if (seed)
        RandomSource::fixSeed(*seed);
    else
        RandomSource::releaseSeed();
}

bool GameApp::applicationDidFinishLaunching()
{
    eng::Director& director = eng::Director::shared();
    director.enableRetinaDisplay(true);
    director.setAnimationInterval(1.0 / 60);
    director.setProjection(eng::Projection::TwoD);
    // The menus start the game scene and resume a kept game through these; the splash may resume one.
    ScreenChange::useGameScreens({&GameScene::scene, &GameScene::resumedScene});
    director.runWithScene(SplashScene::scene());
    // Saves that fail are said on screen, once for each reason (one found at start-up, at once).
    eng::KeyValueStore::shared().setTroubleListener(&SaveTroubleNotice::show);
    return true;
}

void GameApp::applicationDidEnterBackground()
{
    GameContainer* game = GameContainer::singleton();
    // Opening the overlay writes the game's record; a game paused already writes it here.
    if (GameScene* scene = GameScene::running()) {
        if (!game->isPaused)
            scene->menuPauseCallback(nullptr);
        else
            scene->saveRunningGame();
    }
    // The system may end a process in the background without a word: the game's best result so
    // far goes to the store now rather than only when the game is left. Its totals are still
    // added once, when the game ends or is left.
    if (gameInProgress())
        game->saveLevelScore(false);
    eng::Director& director = eng::Director::shared();
    director.stopAnimation();
    director.pause();
    if (game->musicOn)
        eng::AudioEngine::shared().pauseBackgroundMusic();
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

void GameApp::applicationDidChangeWindowSize(float diagonalInches)
{
    if (diagonalInches > 0.0f)
        TESSARI_GLOBAL_DISPLAY_DIAGONAL = diagonalInches;
    ResourcePath::chooseAgain();
    // Collected first: a screen may put a new layer in its place while it lays out.
    // The notice over every screen is laid out again too.
    eng::Director& director = eng::Director::shared();
    const std::vector<eng::Scene*> scenes = director.scenes();
    std::vector<eng::Node*> holders(scenes.begin(), scenes.end());
    if (eng::Node* overlay = director.overlay())
        holders.push_back(overlay);
    std::vector<eng::RefPtr<eng::Node>> screens;
    for (eng::Node* holder : holders)
        for (eng::Node* child : holder->children())
            if (dynamic_cast<IOnWindowResizedCallback*>(child))
                screens.emplace_back(child);
    for (const eng::RefPtr<eng::Node>& screen : screens)
        dynamic_cast<IOnWindowResizedCallback*>(screen.get())->onWindowResized();
}
