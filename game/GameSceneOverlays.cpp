// What the game scene shows on top of play: the pause overlay and its items, the keys that lead
// to it, the first level's tip, the splashes, the finger trail and the explosions of fillings.
#include "game/GameScene.h"

#include <algorithm>
#include <cstdio>

#include "app/GameContainer.h"
#include "app/ResourcePath.h"
#include "board/Board.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/gfx/Texture2D.h"
#include "engine/gfx/TextureCache.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemImage.h"
#include "engine/menus/MenuItemLabel.h"
#include "engine/nodes/LabelBitmap.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleFlower.h"
#include "game/ExplosionParticles.h"
#include "game/MessageStack.h"
#include "game/ScoreBoard.h"
#include "menus/MenuBackground.h"
#include "menus/MenuMain.h"
#include "menus/MenuTutorial.h"
#include "model/FillBlockBox.h"

namespace {

// Longest message width, as a share of the window width.
constexpr float kMaxMessageWidth = 0.85f;
// How long each floating text holds the middle of the screen, and a message the bottom.
constexpr float kNewGameSplashSeconds = 3.0f;
constexpr float kTimeBonusSeconds = 1.0f;
constexpr float kMessageMiddleSeconds = 1.5f; // until it has moved down out of the middle
constexpr float kMessageDescentStart = 1.25f;
constexpr float kMessageBottomSeconds = 4.5f;
constexpr float kMessageRestingScale = 0.75f;

} // namespace

// --- pause overlay ---------------------------------------------------------------------------

void GameScene::setPauseButtonShown(bool shown)
{
    mPauseButton->setEnabled(shown);
    mPauseButton->setVisible(shown);
}

void GameScene::menuPauseCallback(eng::MenuItem*)
{
    GameContainer& game = container();
    eng::AudioEngine& audio = eng::AudioEngine::shared();
    if (!game.isPaused) {
        if (eng::LayerColor* dim =
                eng::LayerColor::create(eng::RgbaColor{0, 0, 0, 128}, mWinSize.width, mWinSize.height)) {
            dim->setPosition(0.0f, 0.0f);
            addChild(dim, 10, PAUSE_DIM_TAG);
        }
        const char* font = ResourcePath::get()->fontMedium;
        auto item = [this, font](const std::string& text, void (GameScene::*handler)(eng::MenuItem*)) {
            eng::LabelBitmap* label = eng::LabelBitmap::create(text, font);
            return label ? eng::MenuItemLabel::create(label, eng::MenuItem::bind(this, handler)) : nullptr;
        };
        eng::MenuItemLabel* resume = item("RESUME", &GameScene::menuPauseCallback);
        // Upright the game cannot be played: RESUME waits, greyed, for the window to be turned.
        if (resume && isUpright())
            resume->setEnabled(false);
        eng::MenuItemLabel* restart = item("RESTART", &GameScene::menuRestartCallback);
        eng::MenuItemLabel* tutorial = item("HOW TO PLAY", &GameScene::menuTutorialCallback);
        mMusicItem = item(game.musicOn ? "MUSIC ON" : "MUSIC OFF", &GameScene::menuMusicCallback);
        mEffectsItem = item(game.effectsOn ? "EFFECTS ON" : "EFFECTS OFF", &GameScene::menuEffectsCallback);
        eng::MenuItemLabel* mainMenu = item("MAIN MENU", &GameScene::menuMainMenuCallback);
        std::vector<eng::MenuItem*> items;
        for (eng::MenuItem* entry : {static_cast<eng::MenuItem*>(resume), static_cast<eng::MenuItem*>(restart),
                                     static_cast<eng::MenuItem*>(tutorial), static_cast<eng::MenuItem*>(mMusicItem),
                                     static_cast<eng::MenuItem*>(mEffectsItem), static_cast<eng::MenuItem*>(mainMenu)})
            if (entry)
                items.push_back(entry);
        if (eng::Menu* menu = eng::Menu::createWithArray(items)) {
            menu->alignItemsVertically();
            addChild(menu, 11, PAUSE_MENU_TAG);
        }
        setPauseButtonShown(false);
        // Floating messages would print through the dimming under the overlay's items.
        mOverlayLayer->setVisible(false);
        game.isPaused = true;
        audio.pauseBackgroundMusic();
        audio.stopAllEffects();
        game.playMenuClickEffect();
        saveRunningGame();
        return;
    }

    if (isUpright()) {
        // The game stays paused until the window is turned (RESUME, the menu key and Escape do
        // nothing); a tip closed meanwhile gives way to the overlay that says so.
        if (!childByTag(PAUSE_MENU_TAG)) {
            removeChildByTag(PAUSE_DIM_TAG, true);
            mTipShowing = false;
            game.isPaused = false;
            menuPauseCallback(nullptr);
        }
        return;
    }
    closePauseOverlay();
}

void GameScene::closePauseOverlay()
{
    GameContainer& game = container();
    eng::AudioEngine& audio = eng::AudioEngine::shared();
    removeChildByTag(PAUSE_MENU_TAG, true);
    removeChildByTag(PAUSE_DIM_TAG, true);
    // The menu key can close a tip too; the first touch afterwards must then be a touch of play.
    if (mTipShowing) {
        mTipShowing = false;
        showNewGameSplash();
    }
    // They lived in the overlay's menu.
    mMusicItem = nullptr;
    mEffectsItem = nullptr;
    setPauseButtonShown(true);
    mOverlayLayer->setVisible(true);
    game.isPaused = false;
    if (game.musicOn)
        audio.resumeBackgroundMusic();
    mScoreBoard->updateNextFigure(game.currentFigure, game.currentFigureColor, true);
    game.playMenuClickEffect();
}

void GameScene::menuMusicCallback(eng::MenuItem*)
{
    GameContainer& game = container();
    // The switch has to come first, because the label is written from the new value of musicOn.
    game.switchMusic();
    if (mMusicItem)
        mMusicItem->setString(game.musicOn ? "MUSIC ON" : "MUSIC OFF");
    game.playMenuClickEffect();
}

void GameScene::menuEffectsCallback(eng::MenuItem*)
{
    GameContainer& game = container();
    game.switchEffects();
    if (mEffectsItem)
        mEffectsItem->setString(game.effectsOn ? "EFFECTS ON" : "EFFECTS OFF");
    game.playMenuClickEffect();
}

void GameScene::menuMainMenuCallback(eng::MenuItem*)
{
    // Written whole before the menu fades in: a kill during the fade loses nothing.
    writeGameEnd();
    // Upright, RESUME waits for the window to be turned; leaving does not, or the next game would
    // start paused.
    if (container().isPaused && isUpright())
        closePauseOverlay();
    else
        menuPauseCallback(nullptr);
    MenuMain::showMenu();
    container().playMenuClickEffect();
}

void GameScene::menuTutorialCallback(eng::MenuItem*)
{
    // The tutorial goes over the paused game and comes back to it paused under its overlay, so
    // no clock runs on before the player chooses RESUME. The tutorial plays the menus' music.
    GameContainer& game = container();
    mVisitingTutorial = true;
    // The result so far is kept in case the run ends from the tutorial; the totals wait.
    mSession.saveLevelResult();
    if (game.musicOn)
        eng::AudioEngine::shared().resumeBackgroundMusic();
    MenuTutorial::showMenu(true);
    game.playMenuClickEffect();
}

void GameScene::onKeyBack()
{
    // The test keeps the toggle from closing anything. A tip also counts as paused, so Back leaves
    // it in place, whereas the menu key removes it and starts the splash.
    if (!container().isPaused)
        menuPauseCallback(nullptr);
}

void GameScene::onKeyMenu()
{
    menuPauseCallback(nullptr);
}

void GameScene::onKeyEscape()
{
    // Escape opens the pause overlay and closes it again; a tip waits for a tap, as on a phone.
    if (container().isPaused && !mTipShowing && childByTag(PAUSE_MENU_TAG))
        menuPauseCallback(nullptr);
    else
        onKeyBack();
}

bool GameScene::onKeySelect()
{
    if (!mTipShowing)
        return false;
    menuPauseCallback(nullptr);
    return true;
}

// --- tips and splashes -----------------------------------------------------------------------

void GameScene::showGameTip(const std::string& picture)
{
    const float w = mWinSize.width;
    const float h = mWinSize.height;
    eng::LayerColor* tip = eng::LayerColor::create(eng::RgbaColor{25, 140, 255, 255}, w, h);
    if (tip) {
        tip->setPosition(0.0f, 0.0f);
        addChild(tip, 10, PAUSE_DIM_TAG);
        // Where the picture leaves room (a window wider or taller than it), the menus' backdrop.
        if (eng::Sprite* backdrop = MenuBackground::coverWindowSprite(ResourcePath::get()->splash))
            tip->addChild(backdrop);
        eng::LabelBitmap* caption =
            eng::LabelBitmap::create(eng::Director::shared().pointerIsMouse() ? "CLICK ANYWHERE TO CONTINUE"
                                                                              : "TAP ANYWHERE TO CONTINUE",
                                     ResourcePath::get()->fontSmall);
        // The caption has a row of its own below the picture, which is shown whole.
        const float captionRow = caption ? 1.5f * caption->contentSize().height : 0.0f;
        if (eng::Sprite* page = eng::Sprite::create(picture)) {
            const eng::Size size = page->contentSize();
            if (size.width > 0 && size.height > 0)
                page->setScale(std::min(w / size.width, (h - captionRow) / size.height));
            page->setPosition(w / 2, captionRow + (h - captionRow) / 2);
            tip->addChild(page);
        }
        if (caption) {
            caption->setPosition(w / 2, captionRow / 2);
            caption->setOpacity(0);
            caption->runAction(eng::RepeatForever::create(
                eng::Sequence::create({eng::FadeIn::create(0.5f), eng::FadeOut::create(0.5f)})));
            tip->addChild(caption);
        }
    }
    mTipShowing = true;
    setPauseButtonShown(false);
    container().isPaused = true;
}

// Returns the label already added but not positioned, or null when it cannot be built. In a window
// 480 wide the limit is 408, so a text 510 wide is scaled by 0.8; narrower texts keep their size.
eng::LabelBitmap* GameScene::overlayLabel(const std::string& text, const std::string& font)
{
    eng::LabelBitmap* label = eng::LabelBitmap::create(text, font);
    if (!label)
        return nullptr;
    const float width = label->contentSize().width;
    const float widest = kMaxMessageWidth * mWinSize.width;
    if (width > widest)
        label->setScale(widest / width);
    mOverlayLayer->addChild(label);
    return label;
}

void GameScene::showNewGameSplash()
{
    eng::LabelBitmap* label = eng::LabelBitmap::create("DRAW SHAPE", ResourcePath::get()->fontLarge);
    if (!label)
        return;
    label->setPosition(mWinSize.width / 2, mWinSize.height / 2);
    label->setOpacity(0);
    mOverlayLayer->addChild(label);
    mMessages->holdMiddle(label, 0.0f, kNewGameSplashSeconds);
    label->runAction(eng::Sequence::create({eng::FadeIn::create(0.5f), eng::DelayTime::create(2.0f),
                                            eng::FadeOut::create(0.5f), eng::RemoveSelf::create()}));
}

void GameScene::showScrollTip()
{
    mScrollTip = nullptr;
    if (!mBoard->mCanScrollX && !mBoard->mCanScrollY)
        return;
    const char* text = eng::Director::shared().pointerIsMouse() ? "SCROLL BOARD WITH RIGHT BUTTON OR WHEEL"
                                                                : "SCROLL BOARD WITH TWO FINGER GESTURE";
    mScrollTip = eng::LabelBitmap::create(text, ResourcePath::get()->fontSmall);
    if (!mScrollTip)
        return;
    const float height = mScrollTip->contentSize().height;
    mScrollTip->setPosition(mWinSize.width / 2, height);
    mScrollTip->setOpacity(196);
    mOverlayLayer->addChild(mScrollTip);
    // Until the first touch fades it out, messages rest above it.
    mMessages->holdBottom(mScrollTip, height, height, 0.0f, MessageStack::kForever);
}

void GameScene::showSplashTimeBonus(float seconds, const eng::Point& point, const std::string& font)
{
    const int whole = static_cast<int>(seconds);
    if (seconds == 0.0f)
        return;
    char text[16];
    std::snprintf(text, sizeof text, seconds > 0 ? "+%d seconds" : "%d seconds", whole);
    eng::LabelBitmap* label = eng::LabelBitmap::create(text, font);
    if (!label)
        return;
    const float height = label->contentSize().height;
    label->setPosition(point.x, point.y - 2 * height);
    label->setOpacity(0);
    mOverlayLayer->addChild(label);
    // It rises just below the middle: it waits while a message holds the middle.
    const float wait = mMessages->waitForMiddle();
    mMessages->holdMiddle(label, wait, kTimeBonusSeconds);
    label->runAction(eng::Sequence::create(
        {eng::DelayTime::create(wait), eng::FadeIn::create(0.25f), eng::DelayTime::create(0.25f),
         eng::Spawn::create({eng::FadeTo::create(0.5f, 0), eng::MoveBy::create(0.5f, eng::Point(0.0f, height))}),
         eng::RemoveSelf::create()}));
}

float GameScene::bottomCeiling() const
{
    // A time bonus rises from two and a half of its heights below the middle.
    float bonusHeight = 0.0f;
    if (eng::LabelBitmap* sample = eng::LabelBitmap::create("+0 seconds", ResourcePath::get()->fontSmall))
        bonusHeight = sample->contentSize().height;
    return mWinSize.height / 2 - 2.5f * bonusHeight - MessageStack::kGap;
}

void GameScene::showSplashStringAndFadeToBottom(const std::string& text, const std::string& font)
{
    // The same message twice at once says nothing more (a player retrying a mirrored trace).
    if (mMessages->waitsOrHoldsMiddle(text))
        return;
    eng::LabelBitmap* label = overlayLabel(text, font);
    if (!label)
        return;
    const float w = mWinSize.width;
    label->setPosition(w / 2, mWinSize.height / 2);
    label->setOpacity(0);
    // One message in the middle at a time; at the bottom, each rests above those resting there,
    // below where a time bonus rises, or waits in the middle until there is room.
    const float wait = mMessages->waitForMiddle();
    const float height = label->contentSize().height;
    const float restingScale = kMessageRestingScale * label->scale(); // a long message stays inside the window
    const MessageStack::Resting resting =
        mMessages->takeBottom(label, height / 2, height * restingScale, bottomCeiling(), wait + kMessageDescentStart,
                              kMessageBottomSeconds);
    mMessages->holdMiddle(label, wait, kMessageMiddleSeconds + resting.extraWait);
    label->runAction(eng::Sequence::create(
        {eng::DelayTime::create(wait), eng::FadeIn::create(0.25f), eng::DelayTime::create(1.0f + resting.extraWait),
         eng::Spawn::create({eng::FadeTo::create(0.25f, 196),
                             eng::MoveTo::create(0.25f, eng::Point(w / 2, resting.centreY)),
                             eng::ScaleTo::create(0.25f, restingScale)}),
         eng::DelayTime::create(4.0f), eng::FadeTo::create(0.25f, 0), eng::RemoveSelf::create()}));
}

// --- particles -------------------------------------------------------------------------------

void GameScene::initializeFingerParticles()
{
    const ResourcePath* resources = ResourcePath::get();
    // Enough for the trail: 31 particles a second living at most 3 + 1 seconds make 124 at once. A
    // higher emission rate or longer life needs a higher total.
    mFingerParticles = eng::ParticleFlower::createWithTotalParticles(125);
    if (!mFingerParticles)
        return;
    eng::Texture2D* texture = eng::TextureCache::shared().addImage(resources->particleFinger);
    mFingerParticles->setTexture(texture);
    // The emitter never finishes by itself; the touch handlers start and stop the trail through
    // the emission rate alone.
    mFingerParticles->setDuration(eng::ParticleConfig::kDurationInfinity);
    mFingerParticles->setGravity(eng::Point(0.0f, 0.0f));
    mFingerParticles->setAngle(90.0f);
    mFingerParticles->setAngleVar(360.0f);
    mFingerParticles->setSpeed(160.0f);
    mFingerParticles->setSpeedVar(20.0f);
    // The negative value pulls particles back towards the emitter. Against a speed of 160 it uses
    // up the outward motion after about 1.3 seconds, while the tangential part bends their path.
    mFingerParticles->setRadialAccel(-120.0f);
    mFingerParticles->setRadialAccelVar(0.0f);
    mFingerParticles->setTangentialAccel(30.0f);
    mFingerParticles->setTangentialAccelVar(0.0f);
    // Only a starting value, as a touch that begins a trace moves the emitter to the finger.
    mFingerParticles->setPosition(160.0f, 240.0f);
    mFingerParticles->setPosVar(eng::Point(0.0f, 0.0f));
    mFingerParticles->setLife(3.0f);
    mFingerParticles->setLifeVar(1.0f);
    mFingerParticles->setStartSpin(0.0f);
    mFingerParticles->setStartSpinVar(0.0f);
    mFingerParticles->setEndSpin(0.0f);
    mFingerParticles->setEndSpinVar(2000.0f);
    mFingerParticles->setStartColor(eng::ColorF{0.5f, 0.5f, 0.5f, 1.0f});
    // A variance equal to the base lets red, green and blue each fall anywhere from 0 to 1, which
    // gives a trail of mixed colours.
    mFingerParticles->setStartColorVar(eng::ColorF{0.5f, 0.5f, 0.5f, 1.0f});
    mFingerParticles->setEndColor(eng::ColorF{0.1f, 0.1f, 0.1f, 0.2f});
    mFingerParticles->setEndColorVar(eng::ColorF{0.1f, 0.1f, 0.1f, 0.2f});
    // Without a texture the system's own start size is kept.
    const float size = texture ? texture->contentSize().width : mFingerParticles->startSize();
    mFingerParticles->setStartSize(size);
    mFingerParticles->setStartSizeVar(0.0f);
    mFingerParticles->setEndSize(eng::ParticleConfig::kEndSizeEqualToStartSize);
    mFingerParticles->setBlendAdditive(false);
    mFingerParticles->setPositionType(eng::ParticlePositionType::Relative);
    // Silent until onTouchesBegan raises the rate.
    mFingerParticles->setEmissionRate(0.0f);
    mFingerParticlesLayer->addChild(mFingerParticles);
}

ExplosionParticles* GameScene::createExplosionParticles(int count)
{
    ExplosionParticles* explosion = eng::createWith<ExplosionParticles>(&ExplosionParticles::initWithTotalParticles,
                                                                        static_cast<unsigned>(std::max(count, 1)));
    if (!explosion)
        return nullptr;
    explosion->setLife(3.0f);
    explosion->setLifeVar(1.0f);
    explosion->setStartColor(eng::ColorF{0.7f, 0.1f, 0.2f, 0.7f});
    explosion->setStartColorVar(eng::ColorF{0.5f, 0.5f, 0.5f, 0.0f});
    explosion->setEndColor(eng::ColorF{0.5f, 0.5f, 0.5f, 0.0f});
    explosion->setEndColorVar(eng::ColorF{0.5f, 0.5f, 0.5f, 0.0f});
    return explosion;
}

void GameScene::createParticleFillExplosion(FillBlockBox const& box)
{
    const ResourcePath* resources = ResourcePath::get();
    const float F = mBoard->mTileSize;
    // Tiles are centred on multiples of F, hence the half tile taken off. With F 40, left 2 and
    // width 3 the result is 3.5 * 40 - 20 = 120, the centre of tile 3.
    const int x = static_cast<int>((box.left + box.width / 2.0f) * F - F / 2);
    const int yFromTop = static_cast<int>((box.top + box.height / 2.0f) * F - F / 2);
    // Rows count downwards from the top while node positions count upwards, the same flip as in
    // onNewTileDrawn.
    const int y = static_cast<int>(mWinSize.height) - yFromTop;
    ExplosionParticles* explosion = createExplosionParticles(resources->fillExplosionParticles);
    if (!explosion)
        return;
    eng::Texture2D* texture = eng::TextureCache::shared().addImage(resources->particleFillingEnd);
    explosion->setTexture(texture);
    explosion->setPosition(static_cast<float>(x), static_cast<float>(y));
    // Half the box's extent to either side, so particles start all over the filled block: 3 tiles
    // of 40 give 60 each way.
    explosion->setPosVar(eng::Point(F / 2 * box.width, F / 2 * box.height));
    // No pointer to the explosion is kept, so it has to remove itself from the layer when it is
    // done.
    explosion->setAutoRemoveOnFinish(true);
    explosion->setPositionType(eng::ParticlePositionType::Relative);
    const float size = texture ? texture->contentSize().width : explosion->startSize();
    explosion->setStartSize(size);
    // Sizes spread from a third to five thirds of the texture's width, for example 10 to 50 for a
    // width of 30.
    explosion->setStartSizeVar(size * 2.0f / 3.0f);
    mExplosionLayer->addChild(explosion);
}
