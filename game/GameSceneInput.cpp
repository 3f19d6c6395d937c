// The game scene's touches: one finger traces a figure over free tiles, two fingers pan a board
// larger than the window; and what becomes of a trace when the finger lifts.
#include "game/GameScene.h"

#include <algorithm>

#include "app/GameContainer.h"
#include "app/ResourcePath.h"
#include "board/Board.h"
#include "board/ScreenPanDirs.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/LabelBitmap.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatch.h"
#include "engine/nodes/Touch.h"
#include "engine/particles/ParticleSystem.h"
#include "filling/Filling.h"
#include "game/ScoreBoard.h"
#include "levels/LevelsLoader.h"

namespace {

// Particles per second of the finger trail while a finger draws.
constexpr float kTrailEmissionRate = 31.0f;

eng::Point midpoint(const eng::Point& a, const eng::Point& b)
{
    return eng::Point((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
}

// The common start of touch began and moved: a tip showing is closed by the touch, which does
// nothing else; a paused game ignores touches. True when the touch may be used.
bool takeTouch(GameScene& scene)
{
    if (scene.mTipShowing) {
        scene.mTipShowing = false;
        scene.menuPauseCallback(nullptr);
        scene.showNewGameSplash();
        return false;
    }
    return !GameContainer::singleton()->isPaused;
}

} // namespace

void GameScene::onTouchesBegan(const std::vector<eng::Touch*>& touches)
{
    const int alreadyDown = mFingersDown;
    mFingersDown += static_cast<int>(touches.size());
    if (!takeTouch(*this))
        return;
    if (mScrollTip) {
        mScrollTip->runAction(eng::Sequence::create({eng::FadeOut::create(0.25f), eng::RemoveSelf::create()}));
        mScrollTip = nullptr;
    }
    if (touches.size() != 1 || alreadyDown > 0)
        return;
    const eng::Point point = mScrollNode->convertToNodeSpace(touches[0]->location());
    playInput(GameLog::Kind::DOWN);
    touchesBeganAndMoved(touches, point);
    if (mFingerParticles) {
        mFingerParticles->setEmissionRate(kTrailEmissionRate);
        mFingerParticles->setPosition(point);
    }
}

void GameScene::onTouchesMoved(const std::vector<eng::Touch*>& touches)
{
    if (!takeTouch(*this))
        return;
    if (touches.size() == 2) {
        const eng::Point middle = midpoint(touches[0]->location(), touches[1]->location());
        if (!mIsPanning) {
            // A second finger turns the trace into a pan; the trace is dropped without a sound.
            mLastPanPoint = middle;
            mIsPanning = true;
            if (mFingerParticles)
                mFingerParticles->setEmissionRate(0.0f);
            mDrawnTilesBatch->removeAllChildren(true);
            playInput(GameLog::Kind::DROP);
        }
        onScreenPanMoved(middle);
    } else if (touches.size() == 1) {
        const eng::Point point = mScrollNode->convertToNodeSpace(touches[0]->location());
        if (mTracker.mFingerDown)
            touchesBeganAndMoved(touches, point);
        if (mFingerParticles)
            mFingerParticles->setPosition(point);
    }
}

void GameScene::onTouchesEnded(const std::vector<eng::Touch*>& touches)
{
    mFingersDown = std::max(0, mFingersDown - static_cast<int>(touches.size()));
    if (container().isPaused)
        return;
    const bool panned = mIsPanning;
    mIsPanning = false;
    // Where the player moved the board is kept at once, so a game resumed after the process
    // was killed opens where it was left.
    if (panned)
        saveRunningGame();
    if (touches.size() == 1) {
        // A lift counts as a stroke only while a trace is open: the lift that follows a rejected
        // trace or a pan must not use up a stroke of the next figure.
        if (mTracker.mFingerDown)
            playInput(GameLog::Kind::LIFT);
        if (mFingerParticles)
            mFingerParticles->setEmissionRate(0.0f);
    }
    mPanDirs->hideDirs();
}

void GameScene::onTouchesCancelled(const std::vector<eng::Touch*>& touches)
{
    mFingersDown = std::max(0, mFingersDown - static_cast<int>(touches.size()));
    // The system took the fingers (a call, the app leaving, a gesture of its own): the gesture
    // ends with nothing done. An open trace goes without a sound and places nothing, and the next
    // pan starts from its own fingers.
    mIsPanning = false;
    mPanDirs->hideDirs();
    if (mTracker.mFingerDown || mTracker.mStrokes > 0) {
        mDrawnTilesBatch->removeAllChildren(true);
        playInput(GameLog::Kind::DROP);
    }
    if (mFingerParticles)
        mFingerParticles->setEmissionRate(0.0f);
}

void GameScene::touchesBeganAndMoved(const std::vector<eng::Touch*>&, const eng::Point& point)
{
    const std::pair<int, int> tile = mBoard->converToBoard(point.x, point.y);
    playInput(GameLog::Kind::MOVE, tile.first, tile.second);
}

void GameScene::onScreenPanMoved(const eng::Point& point)
{
    eng::Point delta(mLastPanPoint.x - point.x, mLastPanPoint.y - point.y);
    if (mBoard->moveBoardBy(delta)) {
        mScrollNode->setPosition(mBoard->mOffsetX, mBoard->mOffsetY);
        mPanDirs->updateDirsFromBoard(mBoard);
    }
    mLastPanPoint = point;
}

bool GameScene::onKeyArrow(eng::Key key)
{
    // Paused, the arrows move the focus through the overlay's items instead.
    if (container().isPaused)
        return false;
    // As a pan by one tile: the board moves so that what lies that way comes into view.
    const float step = mBoard->mTileSize;
    eng::Point delta;
    switch (key) {
    case eng::Key::Up: delta = eng::Point(0.0f, step); break;
    case eng::Key::Down: delta = eng::Point(0.0f, -step); break;
    case eng::Key::Left: delta = eng::Point(-step, 0.0f); break;
    case eng::Key::Right: delta = eng::Point(step, 0.0f); break;
    default: return false;
    }
    if (mBoard->moveBoardBy(delta)) {
        mScrollNode->setPosition(mBoard->mOffsetX, mBoard->mOffsetY);
        mPanDirs->updateDirsFromBoard(mBoard);
        saveRunningGame();
    }
    return true;
}

void GameScene::onNewTileDrawn(int x, int y, const FigureMask& mask)
{
    if (!container().currentFigure.isWhithinBoundingBox(mask)) {
        onInvalidTile();
        return;
    }
    presentTracedTile(x, y);
}

void GameScene::presentTracedTile(int x, int y)
{
    eng::Sprite* tile = eng::Sprite::createWithTexture(mDrawnTilesBatch->texture());
    if (!tile)
        return;
    const float F = mBoard->mTileSize;
    mDrawnTilesBatch->addChild(tile);
    tile->setPosition(x * F, mWinSize.height - y * F);
    tile->setScale(0.25f);
    tile->runAction(eng::EaseElasticOut::create(eng::ScaleBy::create(0.25f, 4.0f)));
}

bool GameScene::traceOpen() const
{
    return mTracker.mFingerDown || !mDrawnTilesBatch->children().empty();
}

void GameScene::onInvalidTile()
{
    presentInput(mPlay->refuseTrace());
}

void GameScene::checkDrawnFigure()
{
    presentInput(mPlay->checkDrawnFigure());
}

void GameScene::acceptedNewFigure()
{
    presentInput(mPlay->acceptedNewFigure());
}

void GameScene::setupNewFigure()
{
    presentInput(mPlay->setupNewFigure());
}

void GameScene::onNextFigureTimeout()
{
    const bool traceWasOpen = traceOpen();
    presentRules(mPlay->figureTimedOut(), traceWasOpen);
}

void GameScene::presentInput(const GamePlay::Events& events)
{
    const ResourcePath* resources = ResourcePath::get();
    for (const GamePlay::TracedTile& tile : events.traced)
        presentTracedTile(tile.x, tile.y);
    if (events.shapeRefused)
        sayIfMirrored(events.refusedShape);
    if (events.traceRefused) {
        flashRefusedTrace();
        mDrawnTilesBatch->removeAllChildren(true);
        playEffect(resources->soundInvalidTile);
    }
    if (events.figureAccepted) {
        mDrawnTilesBatch->removeAllChildren(true);
        for (const GamePlay::Created& created : events.created)
            presentCreated(created);
        if (events.fillingsChanged)
            mFilling->updateFillingBoxes();
        mBoard->updateBoardScene();
    } else {
        // A filling made outside an accepted figure (the filling's own scan).
        for (const GamePlay::Created& created : events.created)
            presentCreated(created);
    }
    if (events.clockSet)
        mScoreBoard->showClockSet();
    if (events.newFigure)
        presentNewFigure();
    // A new filling has played its own sound already.
    if (events.figureAccepted && !events.fillingsChanged)
        playEffect(resources->soundFigureAccepted);
}

void GameScene::presentNewFigure()
{
    const GameContainer& game = container();
    mScoreBoard->updateNextFigure(game.currentFigure, game.currentFigureColor, false);
}
