// The rules of play: what fillings, cleared boards, aged-out fragments and the end of the time
// do to the score, the multiplier, the coverage, the clock and the saved progress; and the
// restart, which resets exactly that state.
#include "game/GameScene.h"

#include <algorithm>

#include "app/GameContainer.h"
#include "app/ResourcePath.h"
#include "board/Board.h"
#include "engine/actions/CallFuncActions.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/gfx/Texture2D.h"
#include "engine/gfx/TextureCache.h"
#include "engine/nodes/LabelBitmap.h"
#include "engine/nodes/SpriteBatch.h"
#include "engine/particles/ParticleSystem.h"
#include "filling/FillBlockBox.h"
#include "filling/Filling.h"
#include "game/ExplosionParticles.h"
#include "menus/GameSummary.h"
#include "game/NumberTickerLabel.h"
#include "game/ScoreBoard.h"
#include "levels/LevelsLoader.h"

namespace {

GameContainer& container()
{
    return *GameContainer::singleton();
}

// Hunger's time bonuses in seconds, by whether the level has the large ones.
int hungerCreatedBonus(bool large, bool replacement)
{
    if (large)
        return replacement ? 5 : 7;
    return replacement ? 3 : 5;
}

} // namespace

void GameScene::applyTimeBonus(int b)
{
    GameContainer& game = container();
    mScoreBoard->setuptGameTimer(game.gameType, static_cast<float>(b + static_cast<int>(mScoreBoard->mTimeLeft)));
}

void GameScene::onFilledBlockCreated(FillBlockBox const& box)
{
    GameContainer& game = container();
    createParticleFillExplosion(box);
    ++game.blocksCreated;
    playEffect(ResourcePath::get()->soundFillingCreated);
    if (game.gameType == GameContainer::GAME_TYPE_HUNGER) {
        const int b = hungerCreatedBonus(mLevel->mLargeTimeBonus, box.replacement);
        applyTimeBonus(b);
        showSplashTimeBonus(static_cast<float>(b), eng::Point(mWinSize.width / 2, mWinSize.height / 2),
                            ResourcePath::get()->fontSmall);
    }
}

void GameScene::onFilledBlockRemoved(FillBlockBox& box, bool& removedAll)
{
    GameContainer& game = container();
    const ResourcePath* resources = ResourcePath::get();
    removedAll = false;
    mBoard->removeBlocksAfterFilling(box);
    game.score += box.points * box.multiplier;
    game.multiplier = std::min(game.multiplier + 1, game.maxMultiplier);
    mScoreBoard->updateScore(game.score);
    mScoreBoard->updateMultiplier(game.multiplier);
    mBoard->updateBoardScene();

    // Copied first: clearing the board restarts the filling, which drops `box`.
    NumberTickerLabel* pointsLabel = box.pointsLabel;
    eng::LabelBitmap* multiplierLabel = box.multiplierLabel;
    if (mBoard->mCoveredCount == mBoard->mPlayableCount) {
        // No labels for this removal: the filling takes its references back.
        onBoardClearedWithinTime();
        removedAll = true;
        return;
    }
    // The filling handed its two labels over, retained; they go to the pool once shown.
    if (pointsLabel)
        pointsLabel->autorelease();
    if (multiplierLabel)
        multiplierLabel->autorelease();

    game.boardCoverage = mBoard->mPlayableCount > 0 ? mBoard->mCoveredCount * 100 / mBoard->mPlayableCount : 0;
    const int coverage = game.clearedCoverage + game.boardCoverage;
    mScoreBoard->updateCoverage(coverage);

    if (game.gameType == GameContainer::GAME_TYPE_TIME_ATTACK && !game.nextLevelUnlocked && coverage > 49) {
        LevelsLoader* next = game.getNextLevel();
        if (next && !game.isLevelUnlocked(next, GameContainer::GAME_TYPE_TIME_ATTACK)) {
            game.unlockLevel(next, GameContainer::GAME_TYPE_TIME_ATTACK);
            game.unlockLevel(game.currentLevel, GameContainer::GAME_TYPE_ZEN);
            game.nextLevelUnlocked = true;
            showSplashStringAndFadeToBottom("NEXT BOARD UNLOCKED", resources->fontMedium);
        } else if (!next) {
            game.unlockLevel(game.currentLevel, GameContainer::GAME_TYPE_ZEN);
            game.nextLevelUnlocked = true;
            showSplashStringAndFadeToBottom("LAST BOARD UNLOCKED", resources->fontMedium);
        }
        saveGameProgress();
    }

    auto removeFromFilling = [this](eng::Node* node, void* parent) { removeSenderFromNode(node, parent); };
    if (pointsLabel) {
        mFilling->addChild(pointsLabel);
        pointsLabel->rollToValue(box.points * box.multiplier, 2.0f);
        pointsLabel->runAction(eng::Sequence::create({eng::ScaleTo::create(0.1f, 1.2f), eng::ScaleTo::create(0.1f, 1.0f),
                                                      eng::DelayTime::create(2.5f), eng::FadeOut::create(1.0f),
                                                      eng::CallFuncND::create(removeFromFilling, mFilling)}));
    }
    if (multiplierLabel) {
        mFilling->addChild(multiplierLabel);
        eng::FiniteTimeAction* leave = nullptr;
        if (box.multiplier <= 1) {
            leave = eng::FadeOut::create(0.35f);
        } else {
            const float lift = pointsLabel ? pointsLabel->contentSize().height / 2 : 0.0f;
            leave = eng::Spawn::create(
                {eng::MoveTo::create(0.3f, eng::Point(static_cast<float>(box.labelX), box.labelY + lift)),
                 eng::FadeOut::create(0.35f)});
        }
        multiplierLabel->runAction(eng::Sequence::create({leave, eng::CallFuncND::create(removeFromFilling, mFilling)}));
    }

    createParticleFillExplosion(box);
    game.largestBlock = std::max(game.largestBlock, box.area);
    game.highestMultiplier = std::max(game.highestMultiplier, game.multiplier);
    playEffect(resources->soundFillingRemoved);

    if (game.gameType == GameContainer::GAME_TYPE_HUNGER) {
        const int b = mLevel->mLargeTimeBonus ? 10 : 7;
        applyTimeBonus(b);
        showSplashTimeBonus(static_cast<float>(b), eng::Point(mWinSize.width / 2, mWinSize.height / 2),
                            resources->fontSmall);
    }
}

void GameScene::onBoardClearedWithinTime()
{
    GameContainer& game = container();
    const ResourcePath* resources = ResourcePath::get();
    const float w = mWinSize.width;
    const float h = mWinSize.height;

    // The scroll tip lives in the overlay layer too.
    mScrollTip = nullptr;
    mOverlayLayer->removeAllChildren(true);
    mBoard->clearBoard();
    closeTraceAndSprites();
    mFilling->restart();

    game.maxMultiplier += 5;
    game.multiplier = std::max(game.multiplier, game.maxMultiplier / 2);
    game.score += 10000;
    game.clearedCoverage += 100;
    game.boardCoverage = 0;

    mLevel->mLineSpeed *= 1.1f;
    mLevel->mFillTime *= 1.035f;

    mScoreBoard->updateCoverage(game.clearedCoverage + game.boardCoverage);
    mScoreBoard->updateMultiplier(game.multiplier);
    mScoreBoard->updateScore(game.score);
    setupNewFigure();

    eng::LabelBitmap* cleared = overlayLabel("BOARD CLEARED", resources->fontLarge);
    eng::LabelBitmap* faster = overlayLabel("PLAY FASTER STAGE WITH BIGGER SCORE BONUSES", resources->fontSmall);
    if (cleared && faster) {
        const float heightA = cleared->contentSize().height;
        const float heightB = faster->contentSize().height;
        cleared->setPosition(w / 2, h / 2);
        faster->setPosition(w / 2, (h - heightA - heightB) / 2);
        const eng::Point ends[2] = {eng::Point(w / 2, (heightB + heightA) / 2), eng::Point(w / 2, heightB / 2)};
        eng::LabelBitmap* labels[2] = {cleared, faster};
        for (int i = 0; i < 2; ++i) {
            labels[i]->setOpacity(0);
            labels[i]->runAction(eng::Sequence::create(
                {eng::FadeIn::create(0.25f), eng::DelayTime::create(1.0f), eng::FadeTo::create(0.25f, 196),
                 eng::DelayTime::create(1.0f),
                 eng::Spawn::create({eng::MoveTo::create(0.25f, ends[i]), eng::ScaleTo::create(0.25f, 0.75f)}),
                 eng::DelayTime::create(4.0f), eng::FadeTo::create(0.25f, 0),
                 eng::CallFuncND::create([this](eng::Node* node, void* parent) { removeSenderFromNode(node, parent); },
                                         mOverlayLayer)}));
        }
    } else {
        // Half a message is worse than none.
        if (cleared)
            mOverlayLayer->removeChild(cleared, true);
        if (faster)
            mOverlayLayer->removeChild(faster, true);
    }

    if (ExplosionParticles* explosion = createExplosionParticles(resources->boardClearedParticles)) {
        eng::Texture2D* texture = eng::TextureCache::shared().addImage(resources->particleWhite);
        explosion->setTexture(texture);
        explosion->setPosition(w / 2, h / 2);
        explosion->setPosVar(eng::Point(0.4f * w, 0.4f * h));
        explosion->setAutoRemoveOnFinish(true);
        const float size = texture ? texture->contentSize().width : explosion->startSize();
        explosion->setStartSize(size);
        explosion->setStartSizeVar(size * 2.0f / 3.0f);
        mExplosionLayer->addChild(explosion);
    }
    playEffect(resources->soundBoardCleared);

    if (game.gameType == GameContainer::GAME_TYPE_TIME_ATTACK) {
        mScoreBoard->setuptGameTimer(GameContainer::GAME_TYPE_TIME_ATTACK,
                                     static_cast<float>(static_cast<int>(mScoreBoard->mTimeLeft) + 60));
        mLowTimeWarned = false;
    } else if (game.gameType == GameContainer::GAME_TYPE_HUNGER) {
        const int b = mLevel->mLargeTimeBonus ? 15 : 10;
        applyTimeBonus(b);
        showSplashTimeBonus(static_cast<float>(b), eng::Point(w / 2, h / 2), resources->fontSmall);
    }
}

void GameScene::onRemoveAllFragments()
{
    mBoard->removeAllFragments();
    container().multiplier = 1;
    mScoreBoard->updateMultiplier(1);
    showSplashStringAndFadeToBottom("SHAPE LEFTOVERS REMOVED", ResourcePath::get()->fontMedium);
}

void GameScene::onGameTimeElapsed()
{
    GameContainer& game = container();
    const ResourcePath* resources = ResourcePath::get();
    // The result is saved before the end sound is chosen: saving is what finds a new best score,
    // and both the sound and the summary tell the player about it.
    saveGameProgress();
    stopSavingAndForget();
    if (game.newHighScore || game.nextLevelUnlocked)
        playEffect(resources->soundStinger);
    else if (game.clearedCoverage + game.boardCoverage > 100)
        playEffect(resources->soundSuccess);
    else
        playEffect(resources->soundSoftLose);
    GameSummary::showGameSummary();
}

void GameScene::menuRestartCallback(eng::MenuItem*)
{
    GameContainer& game = container();
    saveGameProgress();

    game.multiplier = 1;
    game.maxMultiplier = 5;
    game.score = 0;
    game.clearedCoverage = 0;
    game.boardCoverage = 0;
    mLevel->resetBoardTimes();

    mBoard->clearBoard();
    closeTraceAndSprites();

    mScoreBoard->resetScore();
    mScoreBoard->updateMultiplier(1);
    mScoreBoard->resetCoverage();
    if (game.gameType == GameContainer::GAME_TYPE_ZEN)
        mScoreBoard->setuptGameTimer(GameContainer::GAME_TYPE_ZEN, 0.0f);
    else
        mScoreBoard->setuptGameTimer(game.gameType, game.gameTime);

    mFilling->restart();
    mScrollTip = nullptr;
    mOverlayLayer->removeAllChildren(true);
    mExplosionLayer->removeAllChildren(true);
    if (mFingerParticles)
        mFingerParticles->resetSystem();

    setupNewFigure();
    showNewGameSplash();
    showScrollTip();
    mLowTimeWarned = false;

    menuPauseCallback(nullptr);
    saveRunningGame();
}
