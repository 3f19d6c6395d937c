/*
 * Shows a splash layer, then uses the end of its entrance to start the real work. init() only lays
 * out pictures and text; onEnterTransitionDidFinish() queues a short delay followed by
 * precacheCallback(), which loads, starts the music and leaves for the next screen. A resize
 * rebuilds the children alone, so that queue is not started a second time.
 */
#include "menus/SplashScene.h"

#include "app/GameContainer.h"
#include "app/ResourcePath.h"
#include "engine/actions/CallFuncActions.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/LabelBitmap.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "menus/MenuBackground.h"
#include "menus/MenuMain.h"
#include "menus/ScreenChange.h"

SplashScene* SplashScene::node()
{
    return eng::create<SplashScene>();
}

eng::Scene* SplashScene::scene()
{
    eng::Scene* scene = eng::Scene::create();
    if (scene)
        if (SplashScene* layer = node())
            scene->addChild(layer);
    return scene;
}

bool SplashScene::init()
{
    if (!eng::Layer::init())
        return false;
    layOut();
    return true;
}

void SplashScene::onWindowResized()
{
    // The loading that follows is this layer's own action, which goes on.
    removeAllChildren(true);
    layOut();
}

void SplashScene::layOut()
{
    const eng::Size win = eng::Director::shared().winSize();
    const ResourcePath* set = ResourcePath::get();

    // Missing pictures or fonts leave gaps on the splash, never a stuck start.
    if (eng::Sprite* splash = MenuBackground::coverWindowSprite(set->splash))
        addChild(splash);
    if (eng::Sprite* logo = eng::Sprite::create(set->logo)) {
        logo->setPosition(win.width / 2, win.height / 2);
        addChild(logo);
    }
    if (eng::LabelBitmap* loading = eng::LabelBitmap::create("LOADING...", set->fontSmall)) {
        addChild(loading);
        // Placed after creation because the height comes from the label itself: a label 30 high
        // sits at y = 60.
        loading->setPosition(win.width / 2, 2 * loading->contentSize().height);
    }
}

void SplashScene::onEnterTransitionDidFinish()
{
    eng::Layer::onEnterTransitionDidFinish();
    // The delay is 1/15 s, about four frames at 60 per second. Calling the load directly here
    // would block before the splash had a chance to be drawn.
    runAction(eng::Sequence::create({eng::DelayTime::create(kPrecacheDelaySec),
                                     eng::CallFuncN::create([this](eng::Node* sender) { precacheCallback(sender); })}));
}

void SplashScene::precacheCallback(eng::Node*)
{
    // Comes before the scene change so that the next screen is built with the resources already
    // loaded.
    ResourcePath::get()->preload();
    if (GameContainer::singleton()->musicOn) {
        const std::string music = eng::FileUtils::shared().fullPathForFilename(ResourcePath::get()->music);
        eng::AudioEngine::shared().playBackgroundMusic(music, true);
    }
    // A game the last process left running goes on where it was, paused.
    if (eng::Scene* resumed = ScreenChange::resumedGame())
        ScreenChange::replaceWith(resumed);
    else
        MenuMain::showMenu();
}
