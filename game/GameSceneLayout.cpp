// The game laid out again for a new window size, and its pause while the device is upright.
#include "game/GameScene.h"

#include "app/ResourcePath.h"
#include "board/Board.h"
#include "board/ScreenPanDirs.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/nodes/LabelBitmap.h"
#include "game/ScoreBoard.h"
#include "savegame/SavedGame.h"
#include "session/SavedGameCheck.h"

#include <cmath>

void GameScene::onWindowResized()
{
    handOverToNewLayer();
}

void GameScene::handOverToNewLayer()
{
    eng::Node* scene = parent();
    if (!scene || mHandedOver)
        return;
    const SavedGame record = savedGame();
    const std::string why = SavedGameCheck::brokenRule(record);
    if (!why.empty()) {
        eng::logWarning("the game cannot be carried to the new window (%s); it stays as it was laid out", why.c_str());
        return;
    }
    const eng::Point middle = middleInTiles();
    // The new layer starts as a resumed game does, before anything paused it, and pauses again
    // under the overlay (or the tip) the record holds.
    container().isPaused = false;
    GameScene* fresh = GameScene::layer();
    if (!fresh) {
        container().isPaused = record.pauseOverlay || record.tipShowing;
        eng::logWarning("the game could not be built for the new window; it stays as it was laid out");
        return;
    }
    fresh->restoreSavedGame(record, false);
    fresh->mVisitingTutorial = mVisitingTutorial;
    // The fingers that are down go on where they are: a trace goes on with its next tile, a pan
    // from its next move (the window's coordinates changed under it).
    fresh->mFingersDown = mFingersDown;
    fresh->mTracker.mFingerDown = mTracker.mFingerDown;
    fresh->mIsPanning = false;
    if (mBoard->mCanScrollX || mBoard->mCanScrollY)
        fresh->bringToMiddle(middle);
    // This layer may go with its scene's reference below.
    const eng::RefPtr<GameScene> keep(this);
    mHandedOver = true;
    mSavingStopped = true;
    const int z = zOrder();
    scene->removeChild(this, true);
    scene->addChild(fresh, z, GAME_LAYER_TAG);
    fresh->followOrientation();
}

eng::Point GameScene::middleInTiles() const
{
    const float F = mBoard->mTileSize;
    const eng::Point local = mScrollNode->convertToNodeSpace(eng::Point(mWinSize.width / 2, mWinSize.height / 2));
    return eng::Point(local.x / F, (mBoard->mWinSize.height - local.y) / F);
}

void GameScene::bringToMiddle(const eng::Point& tiles)
{
    const float F = mBoard->mTileSize;
    const eng::Point now =
        mScrollNode->convertToWorldSpace(eng::Point(tiles.x * F, mBoard->mWinSize.height - tiles.y * F));
    eng::Point delta(now.x - mWinSize.width / 2, now.y - mWinSize.height / 2);
    mBoard->moveBoardBy(delta);
    // A side that scrolls comes to rest on whole pixels; one that cannot keeps the layout's offset,
    // which puts the tiles' edges on pixels (at a scale below 1 it may be off by half a pixel).
    if (mBoard->mCanScrollX)
        mBoard->mOffsetX = std::round(mBoard->mOffsetX);
    if (mBoard->mCanScrollY)
        mBoard->mOffsetY = std::round(mBoard->mOffsetY);
    mScrollNode->setPosition(mBoard->mOffsetX, mBoard->mOffsetY);
    mPanDirs->updateDirsFromBoard(mBoard);
}

bool GameScene::isUpright() const
{
    return mWinSize.height > mWinSize.width;
}

const char* GameScene::turnWords()
{
    // A mouse means a window on a desk, which is made wider rather than turned.
    return eng::Director::shared().pointerIsMouse() ? "MAKE THE WINDOW WIDER TO PLAY"
                                                    : "TURN THE DEVICE SIDEWAYS TO PLAY";
}

void GameScene::followOrientation()
{
    if (!isUpright()) {
        removeChildByTag(TURN_DEVICE_TAG, true);
        return;
    }
    if (childByTag(TURN_DEVICE_TAG))
        return;
    // A tip showing is a pause already; the words go over it too.
    if (!mTipShowing && !container().isPaused)
        menuPauseCallback(nullptr);
    eng::LabelBitmap* words = eng::LabelBitmap::create(turnWords(), ResourcePath::get()->fontSmall);
    if (!words)
        return;
    const float width = words->contentSize().width;
    if (width > 0.9f * mWinSize.width)
        words->setScale(0.9f * mWinSize.width / width);
    // Below the score panel, over the dimmed board.
    words->setPosition(mWinSize.width / 2,
                       mWinSize.height - mScoreBoard->panelHeight() - 2 * words->contentSize().height);
    addChild(words, 12, TURN_DEVICE_TAG);
}
