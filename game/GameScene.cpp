// The game scene's construction, its per-frame update and the saving of progress. Touches are
// in GameSceneInput.cpp, how the events of play are shown in GameSceneRules.cpp (the game
// itself is the model's, model/GamePlay, and what the store keeps the session's, session/),
// overlays and effects in GameSceneOverlays.cpp.
#include "game/GameScene.h"

#include "app/GameContainer.h"
#include "app/ResourcePath.h"
#include "board/Board.h"
#include "board/ScreenPanDirs.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemImage.h"
#include "engine/nodes/LabelBitmap.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/SpriteBatch.h"
#include "engine/particles/ParticleSystem.h"
#include "filling/Filling.h"
#include "game/ScoreBoard.h"
#include "levels/LevelsLoader.h"
#include "model/RandomSource.h"
#include "model/RulesTuning.h"

namespace {

// Capacity of the batch of traced tiles: no figure has more than a handful.
constexpr std::size_t kDrawnTilesCapacity = 25;
// The first level of the catalogue shows the mode's tip instead of "DRAW SHAPE".
constexpr unsigned kFirstLevelKeyIndex = 100;

} // namespace

// If the layer cannot be made, the scene is still returned, tagged but without a game layer. Only
// a failed scene gives null.
eng::Scene* GameScene::scene()
{
    eng::Scene* scene = eng::Scene::create();
    if (!scene)
        return nullptr;
    scene->setTag(GAME_SCENE_TAG);
    if (GameScene* game = layer()) {
        game->setTag(GAME_LAYER_TAG);
        scene->addChild(game);
    }
    return scene;
}

GameScene* GameScene::layer()
{
    return eng::create<GameScene>();
}

GameScene* GameScene::running()
{
    eng::Scene* scene = eng::Director::shared().runningScene();
    if (!scene || scene->tag() != GAME_SCENE_TAG)
        return nullptr;
    return dynamic_cast<GameScene*>(scene->childByTag(GAME_LAYER_TAG));
}

GameScene::GameScene()
    : mWinSize(eng::Director::shared().winSize()), mLastPanPoint(0.0f, 0.0f), mSession(*GameContainer::singleton())
{}

bool GameScene::init()
{
    if (!eng::Layer::init())
        return false;
    GameContainer& game = container();
    const ResourcePath* resources = ResourcePath::get();
    // Without a level there is nothing to play.
    if (!game.currentLevel)
        return false;

    mPauseButton = eng::MenuItemImage::create(resources->pauseDefault, resources->pauseSelected, "",
                                              eng::MenuItem::bind(this, &GameScene::menuPauseCallback));
    if (!mPauseButton)
        return false;
    const eng::Size buttonSize = mPauseButton->contentSize();
    mPauseButton->setPosition(mWinSize.width - buttonSize.width / 2, buttonSize.height / 2);
    eng::Menu* pauseMenu = eng::Menu::create({mPauseButton});
    if (!pauseMenu)
        return false;
    pauseMenu->setPosition(0.0f, 0.0f);
    addChild(pauseMenu, 1);

    RandomSource::seedForNewGame();
    mInputLog.setup.random = RandomSource::state();

    mBoard = Board::boardNode();
    if (!mBoard)
        return false;
    addChild(mBoard);

    mLevel = game.currentLevel;
    mLevel->loadMap(mBoard);
    // A new game: the per-game fields start again and the game takes the level's pace, which
    // the filling reads from here on.
    mSession.start(mLevel);

    mScrollNode = eng::Node::create();
    mBoardLayer = eng::Node::create();
    mBackgroundLayer = eng::Node::create();
    mDrawnTilesBatch = eng::SpriteBatch::create(resources->blockElement, kDrawnTilesCapacity);
    mBlockBatch = eng::SpriteBatch::create(resources->blockElement);
    mMarkBatch = eng::SpriteBatch::create(resources->markBorder);
    mFingerParticlesLayer = eng::Node::create();
    mExplosionLayer = eng::Node::create();
    mOverlayLayer = eng::Node::create();
    mLineLayer = eng::Node::create();
    mFilling = Filling::fillingNode();
    mScoreBoard = ScoreBoard::scoreNode();
    mPanDirs = ScreenPanDirs::screenPanNode();
    if (!mScrollNode || !mBoardLayer || !mBackgroundLayer || !mDrawnTilesBatch || !mBlockBatch || !mMarkBatch ||
        !mFingerParticlesLayer || !mExplosionLayer || !mOverlayLayer || !mLineLayer || !mFilling || !mScoreBoard ||
        !mPanDirs)
        return false;

    addChild(mBackgroundLayer);
    addChild(mScrollNode);
    mScrollNode->addChild(mBoardLayer);
    mScrollNode->addChild(mMarkBatch);
    mScrollNode->addChild(mDrawnTilesBatch);
    mScrollNode->addChild(mBlockBatch);
    mScrollNode->addChild(mFilling);
    mScrollNode->addChild(mFingerParticlesLayer);
    mScrollNode->addChild(mExplosionLayer);
    addChild(mLineLayer);
    addChild(mOverlayLayer);
    addChild(mScoreBoard);
    addChild(mPanDirs);
    if (!addFeedbackLayers())
        return false;

    mBoard->initialize(mBlockBatch, mMarkBatch, mFilling);
    mFilling->setPace(&mSession.pace);
    mScoreBoard->initialize(mBoard, this);
    mBoard->reserveTopOfWindow(mScoreBoard->panelHeight());
    if (!mFilling->initialize(mBoard, mLineLayer, this))
        return false;
    if (!mBoard->createBoardAndBackground(mBackgroundLayer, mBoardLayer))
        return false;
    // The scene steps the clocks and the filling itself, in the game's one order (stepGame).
    mScoreBoard->unscheduleUpdate();
    mFilling->unscheduleUpdate();

    startInputLog();
    // The game plays on the nodes' model parts; the tracker reports to it.
    mPlay = std::make_unique<GamePlay>(mInputLog.setup,
                                       GamePlay::Parts{&game, &mSession, mBoard, mFilling, mScoreBoard, &mTracker});
    mPlay->recordInto(&mInputLog);
    presentInput(mPlay->newGame());
    initializeFingerParticles();
    mBoard->frameOnPlayableTiles();
    mScrollNode->setScale(mBoard->mScale);
    mScrollNode->setPosition(mBoard->mOffsetX, mBoard->mOffsetY);
    showScrollTip();

    mIsPanning = false;
    mLowTimeWarned = false;
    mProgressSaved = false;
    mWasPaused = game.isPaused;

    setTouchEnabled(true);
    setKeypadEnabled(true);
    scheduleUpdate();

    const char* tip = nullptr;
    if (mLevel->mKeyIndex == kFirstLevelKeyIndex) {
        if (game.gameType == GameContainer::GAME_TYPE_TIME_ATTACK)
            tip = resources->tutorialT;
        else if (game.gameType == GameContainer::GAME_TYPE_HUNGER)
            tip = resources->tutorialH;
        else if (game.gameType == GameContainer::GAME_TYPE_ZEN)
            tip = resources->tutorialZ;
    }
    if (tip) {
        showGameTip(tip);
    } else {
        mTipShowing = false;
        showNewGameSplash();
    }
    return true;
}

void GameScene::update(float dtSeconds)
{
    GameContainer& game = container();
    if (game.isPaused != mWasPaused) {
        mWasPaused = game.isPaused;
        std::vector<eng::Node*> particles(mExplosionLayer->children());
        particles.push_back(mFingerParticles);
        particles.push_back(mFilling->mLineParticles);
        for (eng::Node* node : particles) {
            if (!node)
                continue;
            if (mWasPaused)
                node->pauseSchedulerAndActions();
            else
                node->resumeSchedulerAndActions();
        }
    }
    if (!game.isPaused && !mGameEnded)
        stepGame(dtSeconds);

    if (game.gameType != GameContainer::GAME_TYPE_ZEN) {
        const int secondsLeft = static_cast<int>(mScoreBoard->mTimeLeft);
        if (!mLowTimeWarned && secondsLeft <= RulesTuning::kLowTimeWarningSeconds) {
            mLowTimeWarned = true;
            showSplashStringAndFadeToBottom("15 SECONDS LEFT!", ResourcePath::get()->fontMedium);
        } else if (mLowTimeWarned && game.gameType == GameContainer::GAME_TYPE_HUNGER &&
                   secondsLeft > RulesTuning::kLowTimeRearmSeconds) {
            mLowTimeWarned = false;
        }
    }
    // Last of the game's updates in a frame, so a record holds whole frames.
    advanceSaveClock(dtSeconds);
}

void GameScene::startInputLog()
{
    GameLog::Setup& setup = mInputLog.setup;
    setup.gameType = container().gameType;
    setup.gameTime = container().gameTime;
    setup.tileSize = mBoard->mTileSize;
    setup.lineStartX = mBoard->mLineStartX;
    setup.lineEndX = mBoard->mLineEndX;
    setup.borderWidth = mBoard->mBorderWidth;
    setup.lineWidth = mBoard->mLineWidth;
    setup.facts = mSession.facts;
    setup.map.assign(mLevel->mMap, mLevel->mMap + mLevel->mMapRows);
    setup.figures = mLevel->mFigures;
    setup.colors = mLevel->mColors ? *mLevel->mColors : std::vector<eng::RgbColor>();
}

void GameScene::playInput(GameLog::Kind kind, int x, int y)
{
    GameLog::Input input;
    input.kind = kind;
    input.x = x;
    input.y = y;
    presentInput(mPlay->input(input));
}

void GameScene::stepGame(float dtSeconds)
{
    const bool traceWasOpen = traceOpen();
    presentStep(mPlay->step(dtSeconds), traceWasOpen);
}

void GameScene::addTotalsOnce()
{
    if (mProgressSaved)
        return;
    mProgressSaved = true;
    mSession.addTotals();
}

void GameScene::writeGameEnd()
{
    mSavingStopped = true;
    // Nothing more is played while the next screen fades in: what was written is the whole game.
    mGameEnded = true;
    mSession.saveGameEnd(mProgressSaved);
}

void GameScene::saveGameProgress()
{
    addTotalsOnce();
    mSession.saveLevelResult();
}

// parent must have been turned into void* from an eng::Node*, since the cast back cannot adjust a
// pointer of another type.
void GameScene::removeSenderFromNode(eng::Node* sender, void* parent)
{
    if (sender && parent)
        static_cast<eng::Node*>(parent)->removeChild(sender, true);
}

void GameScene::onExit()
{
    eng::Layer::onExit();
    if (mHandedOver)
        return;
    // The program going away mid-game keeps the game for the next start, which adds its totals
    // when it ends or is left; only the best result is stored now.
    if (eng::Director::shared().isTearingDown() && !mSavingStopped) {
        saveRunningGame();
        mSession.saveLevelResult();
        return;
    }
    if (!mVisitingTutorial)
        saveGameProgress();
}

void GameScene::onEnter()
{
    eng::Layer::onEnter();
    // A new game replaces the record of the last one at once; a resumed or returning one writes
    // what it is now.
    saveRunningGame();
    if (!mVisitingTutorial)
        return;
    mVisitingTutorial = false;
    GameContainer& game = container();
    if (game.isPaused && game.musicOn)
        eng::AudioEngine::shared().pauseBackgroundMusic();
}

// The setting is read at each call, so switching effects off silences the next one. A null path
// plays nothing.
void GameScene::playEffect(const char* relativePath) const
{
    if (container().effectsOn && relativePath)
        eng::AudioEngine::shared().playEffect(eng::FileUtils::shared().fullPathForFilename(relativePath), false);
}
