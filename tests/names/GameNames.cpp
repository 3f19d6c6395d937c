/*
 * Pins the names, types and call shapes of the running game's scene, its score board, the rolling
 * number label and the clock's callback. GameScene is the centre: it holds the board, tracker,
 * filling and score board, and it implements the callback interfaces through which they can report
 * back to it. Nothing here is a test that runs; the checks are declarations at namespace scope, so
 * a renamed member stops the build.
 */
#include "Names.h"

#include "game/ExplosionParticles.h"
#include "game/GameScene.h"
#include "game/IOnScoreBoardCallback.h"
#include "game/NumberTickerLabel.h"
#include "game/ScoreBoard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Tags other code finds a running game and its overlays by.
static_assert(GameScene::GAME_SCENE_TAG == 19760906 && GameScene::GAME_LAYER_TAG == 19760907);
static_assert(GameScene::PAUSE_DIM_TAG == 1000 && GameScene::PAUSE_MENU_TAG == 1001);
// The same four tags must also be visible without the class name and with equal values. A node
// tagged through one spelling is then found through the other; with differing numbers the lookup
// would miss it.
static_assert(GAME_SCENE_TAG == 19760906 && GAME_LAYER_TAG == 19760907 && PAUSE_DIM_TAG == 1000 &&
              PAUSE_MENU_TAG == 1001);

// As the scene is itself all three callbacks, it can pass its own pointer when it initializes the
// tracker, the filling and the score board. Dropping a base here would break that call.
static_assert(std::is_base_of_v<eng::Layer, GameScene> && std::is_base_of_v<IOnFingerTrackerCallback, GameScene> &&
              std::is_base_of_v<IOnFillingCallback, GameScene> && std::is_base_of_v<IOnScoreBoardCallback, GameScene>);
NAMED_FIELD(GameScene, mWinSize, eng::Size);
NAMED_FIELD(GameScene, mPauseButton, eng::MenuItemImage*);
NAMED_FIELD(GameScene, mScrollNode, eng::Node*);
NAMED_FIELD(GameScene, mBackgroundLayer, eng::Node*);
NAMED_FIELD(GameScene, mBoardLayer, eng::Node*);
NAMED_FIELD(GameScene, mDrawnTilesBatch, eng::SpriteBatch*);
NAMED_FIELD(GameScene, mBlockBatch, eng::SpriteBatch*);
NAMED_FIELD(GameScene, mMarkBatch, eng::SpriteBatch*);
NAMED_FIELD(GameScene, mLineLayer, eng::Node*);
NAMED_FIELD(GameScene, mFingerParticlesLayer, eng::Node*);
NAMED_FIELD(GameScene, mExplosionLayer, eng::Node*);
NAMED_FIELD(GameScene, mOverlayLayer, eng::Node*);
NAMED_FIELD(GameScene, mFingerParticles, eng::ParticleSystem*);
NAMED_FIELD(GameScene, mLevel, LevelsLoader*);
NAMED_FIELD(GameScene, mBoard, Board*);
// The tracker is held by value, unlike the board, filling and score board around it, so it is
// created and destroyed together with the scene.
NAMED_FIELD(GameScene, mTracker, FingerTracker);
NAMED_FIELD(GameScene, mFilling, Filling*);
NAMED_FIELD(GameScene, mScoreBoard, ScoreBoard*);
NAMED_FIELD(GameScene, mPanDirs, ScreenPanDirs*);
NAMED_FIELD(GameScene, mIsPanning, bool);
NAMED_FIELD(GameScene, mLastPanPoint, eng::Point);
NAMED_FIELD(GameScene, mMusicItem, eng::MenuItemLabel*);
NAMED_FIELD(GameScene, mEffectsItem, eng::MenuItemLabel*);
NAMED_FIELD(GameScene, mWasPaused, bool);
NAMED_FIELD(GameScene, mLowTimeWarned, bool);
NAMED_FIELD(GameScene, mTipShowing, bool);
NAMED_FIELD(GameScene, mProgressSaved, bool);
NAMED_FIELD(GameScene, mScrollTip, eng::LabelBitmap*);

// Set-up, input, rules and overlays, called the way the scene's partners and handlers call them.
using Touches = std::vector<eng::Touch*>;
// The two calls differ in what they hand back: scene() gives a general eng::Scene, while layer()
// gives the GameScene itself, through which the methods below can be reached.
NAMED_CALL(GameScene::scene(), eng::Scene*);
NAMED_CALL(GameScene::layer(), GameScene*);
NAMED_CALL(obj<GameScene>().saveGameProgress(), void);
NAMED_CALL(obj<GameScene>().removeSenderFromNode(obj<eng::Node*>(), obj<eng::Node*>()), void);
NAMED_CALL(obj<GameScene>().touchesBeganAndMoved(obj<const Touches>(), obj<const eng::Point>()), void);
NAMED_CALL(obj<GameScene>().onScreenPanMoved(obj<const eng::Point>()), void);
NAMED_CALL(obj<GameScene>().checkDrawnFigure(), void);
NAMED_CALL(obj<GameScene>().acceptedNewFigure(), void);
NAMED_CALL(obj<GameScene>().setupNewFigure(), void);
NAMED_CALL(obj<GameScene>().onBoardClearedWithinTime(), void);
// The menu handlers share one shape, a pointer to the sender and no result; the nullptr stands in
// for that sender.
NAMED_CALL(obj<GameScene>().menuPauseCallback(nullptr), void);
NAMED_CALL(obj<GameScene>().menuRestartCallback(nullptr), void);
NAMED_CALL(obj<GameScene>().menuMusicCallback(nullptr), void);
NAMED_CALL(obj<GameScene>().menuEffectsCallback(nullptr), void);
NAMED_CALL(obj<GameScene>().menuMainMenuCallback(nullptr), void);
NAMED_CALL(obj<GameScene>().menuTutorialCallback(nullptr), void);
NAMED_CALL(obj<GameScene>().showGameTip(obj<const char*>()), void);
NAMED_CALL(obj<GameScene>().showNewGameSplash(), void);
NAMED_CALL(obj<GameScene>().showScrollTip(), void);
NAMED_CALL(obj<GameScene>().showSplashTimeBonus(5, obj<const eng::Point>(), obj<const char*>()), void);
NAMED_CALL(obj<GameScene>().showSplashStringAndFadeToBottom("NEXT BOARD UNLOCKED", obj<const char*>()), void);
NAMED_CALL(obj<GameScene>().initializeFingerParticles(), void);
// The block is const here: the explosion can read its place and size but cannot alter it, whereas
// onFilledBlockRemoved() receives a block it may change.
NAMED_CALL(obj<GameScene>().createParticleFillExplosion(obj<const FillBlockBox>()), void);
NAMED_CALL(obj<GameScene>().createExplosionParticles(50), ExplosionParticles*);
static_assert(std::is_base_of_v<eng::ParticleExplosion, ExplosionParticles>);

struct BothClockEvents final : IOnScoreBoardCallback {
    // Each override must match the interface's signature exactly, and the assertion below fails if
    // the interface gains another pure virtual method.
    void onGameTimeElapsed() override {}
    void onNextFigureTimeout() override {}
};
static_assert(std::is_abstract_v<IOnScoreBoardCallback> && !std::is_abstract_v<BothClockEvents>);

static_assert(std::is_base_of_v<eng::LabelBitmap, NumberTickerLabel>);
NAMED_FIELD(NumberTickerLabel, mDuration, float);
NAMED_FIELD(NumberTickerLabel, mElapsed, float);
NAMED_FIELD(NumberTickerLabel, mStartValue, int);
NAMED_FIELD(NumberTickerLabel, mTargetValue, int);
// The delta and the times are floats, while the start, target and shown values are whole numbers,
// so a fraction reached during a roll has to be made whole before it can be kept as the shown
// value.
NAMED_FIELD(NumberTickerLabel, mDelta, float);
NAMED_FIELD(NumberTickerLabel, mShownValue, int);
NAMED_FIELD(NumberTickerLabel, mRolling, bool);
// A std::string owns its characters, so the format kept here does not depend on the lifetime of
// the text it was made from.
NAMED_FIELD(NumberTickerLabel, mFormat, std::string);
// The format pads with zeros to eight digits: 0 reads 00000000 and 1234 reads 00001234. A number
// of nine digits is not cut off but makes the text longer.
NAMED_CALL(NumberTickerLabel::labelWithValue(0, obj<const char*>(), "%08d"), NumberTickerLabel*);
NAMED_CALL(obj<NumberTickerLabel>().setValue(1), void);
NAMED_CALL(obj<NumberTickerLabel>().rollToValue(10, 2.0f), void);

static_assert(std::is_base_of_v<eng::Node, ScoreBoard>);
NAMED_FIELD(ScoreBoard, mWinSize, eng::Size);
NAMED_FIELD(ScoreBoard, mCallback, IOnScoreBoardCallback*);
NAMED_FIELD(ScoreBoard, mMultiplierLabel, eng::LabelBitmap*);
NAMED_FIELD(ScoreBoard, mScoreLabel, NumberTickerLabel*);
NAMED_FIELD(ScoreBoard, mCoverageLabel, NumberTickerLabel*);
NAMED_FIELD(ScoreBoard, mTimerLabel, eng::LabelBitmap*);
NAMED_FIELD(ScoreBoard, mBestScoreLabel, NumberTickerLabel*);
NAMED_FIELD(ScoreBoard, mTimeLeft, float);
NAMED_FIELD(ScoreBoard, mTimerRunning, bool);
NAMED_FIELD(ScoreBoard, mGameType, int); // GameContainer::GAME_TYPE's number, in the model's GameClock
// The time left is a float but this is a whole number, so many successive frames can share one
// shown value.
NAMED_FIELD(ScoreBoard, mShownSeconds, int);
NAMED_FIELD(ScoreBoard, mPreview, eng::RenderTexture*);
NAMED_FIELD(ScoreBoard, mCellSize, float);
NAMED_FIELD(ScoreBoard, mPreviewSize, float);
NAMED_FIELD(ScoreBoard, mCoverageAnchor, eng::Point);
NAMED_FIELD(ScoreBoard, mPreviewColor, eng::RgbColor);
NAMED_FIELD(ScoreBoard, mFigureTime, float);
NAMED_FIELD(ScoreBoard, mBlinking, bool);
NAMED_CALL(ScoreBoard::scoreNode(), ScoreBoard*);
NAMED_CALL(obj<ScoreBoard>().initialize(obj<Board*>(), obj<IOnScoreBoardCallback*>()), bool);
// The time is given once as the int 0 and once, in the next call, as the container's float
// gameTime, so the parameter has to accept both. The mode is an unscoped enum, which turns into
// the int field mGameType without a cast; going back from the int needs one.
NAMED_CALL(obj<ScoreBoard>().setuptGameTimer(GameContainer::GAME_TYPE_ZEN, 0), void);
NAMED_CALL(obj<ScoreBoard>().setuptGameTimer(obj<GameContainer>().gameType, obj<GameContainer>().gameTime), void);
NAMED_CALL(obj<ScoreBoard>().updateTimerUI(), void);
NAMED_CALL(obj<ScoreBoard>().updateMultiplier(1), void);
NAMED_CALL(obj<ScoreBoard>().updateScore(100), void);
NAMED_CALL(obj<ScoreBoard>().updateCoverage(50), void);
NAMED_CALL(obj<ScoreBoard>().resetScore(), void);
NAMED_CALL(obj<ScoreBoard>().resetCoverage(), void);
// The figure and colour are passed with the very types of GameContainer's fields, so the current
// figure can be handed on without conversion.
NAMED_CALL(obj<ScoreBoard>().updateNextFigure(obj<GameContainer>().currentFigure,
                                              obj<GameContainer>().currentFigureColor, true),
           void);
// Takes a float, the same type as mFigureTime, so fractions of a second are not lost on the way
// in.
NAMED_CALL(obj<ScoreBoard>().scoreBoardNextFigureAutoSwitch(0.016f), void);
