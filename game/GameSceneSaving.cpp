// The running game kept in the store, so it survives the end of its process: written when the
// pause overlay opens, when the app goes to the background, when the scene comes on stage and
// every few seconds of play; removed when the game ends or is left for the main menu; read back
// at the next start, which resumes it paused under its overlay.
#include "game/GameScene.h"

#include <algorithm>

#include "app/GameContainer.h"
#include "board/Board.h"
#include "board/ScreenPanDirs.h"
#include "engine/base/Log.h"
#include "engine/nodes/LabelBitmap.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatch.h"
#include "filling/Filling.h"
#include "game/ScoreBoard.h"
#include "levels/LevelsLoader.h"
#include "model/GamePlay.h"
#include "model/RandomSource.h"
#include "model/TileBlock.h"
#include "savegame/SavedGameCodec.h"
#include "savegame/SavedGameModel.h"
#include "session/SavedGameCheck.h"
#include "session/SavedGameChoice.h"
#include "views/FragmentBlink.h"
#include "views/NumberTickerLabel.h"

namespace {

// The game's model as its views hold it, on the level `level`, measured in `window`.
SavedGameModel::Parts modelParts(GameScene& scene, const LevelsLoader* level, const eng::Size& window)
{
    SavedGameModel::Parts parts;
    parts.rules = &scene.mSession;
    parts.board = scene.mBoard;
    parts.filling = scene.mFilling;
    parts.clock = scene.mScoreBoard;
    parts.tracker = &scene.mTracker;
    // The draws are the game's own (the shared sequence only seeds a new one).
    parts.random = scene.mPlay ? &scene.mPlay->random : &RandomSource::generator();
    parts.figures = level ? &level->mFigures : nullptr;
    parts.window = window;
    return parts;
}

} // namespace

SavedGame GameScene::savedGame()
{
    SavedGame record;
    const LevelsLoader* level = container().currentLevel;
    record.levelIndex = SavedGameChoice::indexOf(level);
    SavedGameModel::capture(modelParts(*this, level, mBoard->mWinSize), record);
    // What is on show: the scroll, the tints of the block sprites (a version-2 record leaves
    // those out), the warnings and tips.
    record.offsetX = mBoard->mOffsetX;
    record.offsetY = mBoard->mOffsetY;
    for (int x = 0; x < mBoard->mWidth; ++x)
        for (int y = 0; y < mBoard->mHeight; ++y)
            if (const eng::Sprite* sprite = mBoard->mBlockSprites[x][y])
                record.cells[static_cast<std::size_t>(x * mBoard->mHeight + y)].spriteColor = sprite->color();
    record.lowTimeWarned = mLowTimeWarned;
    record.progressSaved = mProgressSaved;
    record.scrollTipShown = mScrollTip != nullptr;
    record.tipShowing = mTipShowing;
    record.pauseOverlay = childByTag(PAUSE_MENU_TAG) != nullptr;
    return record;
}

void GameScene::saveRunningGame()
{
    mPlaySinceSave = 0.0f;
    if (mSavingStopped || !mBoard || !mFilling || !mScoreBoard)
        return;
    container().saveGameRecord(SavedGameCodec::encode(savedGame()));
}

void GameScene::stopSavingAndForget()
{
    mSavingStopped = true;
    container().removeSavedGame();
}

void GameScene::advanceSaveClock(float dtSeconds)
{
    if (container().isPaused)
        return;
    mPlaySinceSave += dtSeconds;
    if (mPlaySinceSave >= kSaveEverySec)
        saveRunningGame();
}

void GameScene::restoreSavedGame(const SavedGame& record, bool pause)
{
    GameContainer& game = container();
    // The log began with a game this one no longer is.
    mInputLog.broken = true;
    // The views let go of what they showed; the model takes the record; the views show it.
    mBoard->clearBoard();
    mFilling->restart();
    const SavedGameModel::Parts model = modelParts(*this, SavedGameChoice::levelOf(record), mWinSize);
    SavedGameModel::restore(record, model);
    if (SavedGameModel::sameGeometry(record, model)) {
        mBoard->mOffsetX = record.offsetX;
        mBoard->mOffsetY = record.offsetY;
    }
    mBoard->showRestoredBlocks();
    if (record.spriteColorsKept)
        for (int x = 0; x < mBoard->mWidth; ++x)
            for (int y = 0; y < mBoard->mHeight; ++y)
                if (eng::Sprite* sprite = mBoard->mBlockSprites[x][y]) {
                    const TileBlock* block = mBoard->mBlocks[x][y].get();
                    // A block that lost tiles keeps its old tint on the tiles left until the line
                    // ages them; an old fragment blinks on.
                    sprite->setColor(record.cells[static_cast<std::size_t>(x * mBoard->mHeight + y)].spriteColor);
                    if (block && block->mAge >= FillingModel::kFragmentBlinkAge)
                        FragmentBlink::start(*sprite, block->mBaseColor);
                }
    mFilling->showRestoredLine();
    mScrollNode->setPosition(mBoard->mOffsetX, mBoard->mOffsetY);

    // The open trace, as it was shown.
    mDrawnTilesBatch->removeAllChildren(true);
    const float F = mBoard->mTileSize;
    for (std::int32_t traced : record.tracedCells)
        if (eng::Sprite* tile = eng::Sprite::createWithTexture(mDrawnTilesBatch->texture())) {
            mDrawnTilesBatch->addChild(tile);
            tile->setPosition(static_cast<float>(traced / mBoard->mHeight) * F,
                              mWinSize.height - static_cast<float>(traced % mBoard->mHeight) * F);
        }

    // The clocks as the record has them, and the figure; a blinking preview blinks on.
    mScoreBoard->setuptGameTimer(game.gameType, record.timeLeft);
    mScoreBoard->mTimerRunning = record.timerRunning;
    mScoreBoard->updateNextFigure(game.currentFigure, game.currentFigureColor, false);
    mScoreBoard->mFigureTime = record.figureTime;
    mScoreBoard->mBlinking = record.blinking;
    if (record.blinking)
        mScoreBoard->updateNextFigure(game.currentFigure, game.currentFigureColor, true);
    mScoreBoard->updateMultiplier(game.multiplier);
    if (mScoreBoard->mScoreLabel)
        mScoreBoard->mScoreLabel->setValue(game.score);
    if (NumberTickerLabel* best = mScoreBoard->mBestScoreLabel)
        best->setValue(std::max(best->mShownValue, game.score));
    if (NumberTickerLabel* coverage = mScoreBoard->mCoverageLabel) {
        coverage->setValue(mSession.coverage());
        const eng::Point& anchor = mScoreBoard->mCoverageAnchor;
        coverage->setPosition(anchor.x + coverage->contentSize().width / 2, anchor.y);
    }

    mLowTimeWarned = record.lowTimeWarned;
    mProgressSaved = record.progressSaved;
    // No "DRAW SHAPE" for a game that goes on; the scroll tip only while it had not been seen.
    mScrollTip = nullptr;
    mOverlayLayer->removeAllChildren(true);
    if (record.scrollTipShown)
        showScrollTip();

    // Paused under the tip it was showing, else under the pause overlay.
    if (mTipShowing && !record.tipShowing) {
        removeChildByTag(PAUSE_DIM_TAG, true);
        mTipShowing = false;
        setPauseButtonShown(true);
        game.isPaused = false;
    }
    if (!mTipShowing && !game.isPaused && (pause || record.pauseOverlay))
        menuPauseCallback(nullptr);
}

eng::Scene* GameScene::resumedScene()
{
    GameContainer& game = container();
    // Its size first: a record longer than any saved game is not read at all.
    const std::size_t size = game.savedGameRecordSize();
    if (size == 0)
        return nullptr;
    SavedGame record;
    std::string why;
    if (size > SavedGameCodec::kMaxTextSize)
        why = "it is " + std::to_string(size) + " bytes long, longer than any saved game";
    else if (SavedGameCodec::decode(game.savedGameRecord(), record, why))
        why = SavedGameCheck::brokenRule(record);
    if (!why.empty()) {
        eng::logWarning("the saved game was dropped because %s; the game starts at the main menu", why.c_str());
        if (size > SavedGameCodec::kMaxTextSize)
            game.removeOversizedSavedGame();
        else
            game.removeSavedGame();
        return nullptr;
    }
    SavedGameChoice::chooseGame(record, game);
    eng::Scene* scene = GameScene::scene();
    GameScene* layer = scene ? dynamic_cast<GameScene*>(scene->childByTag(GAME_LAYER_TAG)) : nullptr;
    if (!layer) {
        eng::logWarning("the saved game could not be rebuilt (the lines above name what is missing); the game "
                        "starts at the main menu");
        game.removeSavedGame();
        return nullptr;
    }
    layer->restoreSavedGame(record);
    return scene;
}
