// How the events of play are shown: fillings created and removed, cleared boards, aged-out
// fragments, the end of the time and the restart. The game (GamePlay) applies the rules and
// reports what they did; this file turns that into labels, splashes, explosions, sounds, the
// score board and the clock, and hands what the store keeps to the session.
#include "game/GameScene.h"

#include "app/GameContainer.h"
#include "app/ResourcePath.h"
#include "board/Board.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/gfx/Texture2D.h"
#include "engine/gfx/TextureCache.h"
#include "engine/nodes/LabelBitmap.h"
#include "engine/nodes/SpriteBatch.h"
#include "engine/particles/ParticleSystem.h"
#include "filling/Filling.h"
#include "game/ExplosionParticles.h"
#include "game/ScoreBoard.h"
#include "menus/GameSummary.h"
#include "model/FillBlockBox.h"
#include "model/RuleOutcomes.h"
#include "views/NumberTickerLabel.h"

void GameScene::showTimeBonus(int seconds)
{
    showSplashTimeBonus(static_cast<float>(seconds), eng::Point(mWinSize.width / 2, mWinSize.height / 2),
                        ResourcePath::get()->fontSmall);
}

void GameScene::onFilledBlockCreated(FillBlockBox const& box)
{
    presentInput(mPlay->fillingCreated(box));
}

void GameScene::onFilledBlockRemoved(FillBlockBox& box, bool& removedAll)
{
    const bool traceWasOpen = traceOpen();
    const GamePlay::Events& events = mPlay->fillingRemoved(box, mBoard->mCoveredCount);
    removedAll = events.boardCleared;
    presentRules(events, traceWasOpen);
}

void GameScene::onRemoveAllFragments()
{
    presentRules(mPlay->fragmentsRemoved(), false);
}

void GameScene::onBoardClearedWithinTime()
{
    presentRules(mPlay->boardClearedWithinTime(), false);
}

void GameScene::presentStep(const GamePlay::Events& events, bool traceWasOpen)
{
    mScoreBoard->showClock(events.step.clock);
    mFilling->showStep(events.step.filling);
    presentRules(events, traceWasOpen);
}

void GameScene::presentRules(const GamePlay::Events& events, bool traceWasOpen)
{
    if (events.figureTimedOut)
        presentFigureTimedOut(traceWasOpen);
    for (const GamePlay::Removed& removed : events.removed)
        presentRemoval(removed, events);
    if (events.boardCleared && events.removed.empty())
        presentBoardCleared(events.cleared);
    if (events.fragmentsRemoved)
        presentFragmentsRemoved();
    // Last: the end writes the game as the whole step left it, and the summary shows that.
    if (events.step.clock.timeElapsed)
        onGameTimeElapsed();
}

void GameScene::presentCreated(const GamePlay::Created& created)
{
    createParticleFillExplosion(created.fill);
    playEffect(ResourcePath::get()->soundFillingCreated);
    if (created.outcome.timeBonus != 0)
        showTimeBonus(created.outcome.timeBonus);
}

void GameScene::presentRemoval(const GamePlay::Removed& removed, const GamePlay::Events& events)
{
    GameContainer& game = container();
    const ResourcePath* resources = ResourcePath::get();
    const FillBlockBox& box = removed.fill;
    const FillingRemovedOutcome& outcome = removed.outcome;
    mSession.keepRemoval(outcome);
    mScoreBoard->updateScore(game.score);
    mScoreBoard->updateMultiplier(outcome.multiplier);
    if (outcome.boardCleared) {
        // No labels for this removal: the filling lets them go.
        presentBoardCleared(events.cleared);
        return;
    }
    // The model has covered the tiles; their sprites go.
    mBoard->updateBoardScene();

    mScoreBoard->updateCoverage(outcome.coverage);
    if (outcome.unlock == Unlock::NEXT_BOARD)
        showSplashStringAndFadeToBottom("NEXT BOARD UNLOCKED", resources->fontMedium);
    else if (outcome.unlock == Unlock::LAST_BOARD)
        showSplashStringAndFadeToBottom("LAST BOARD UNLOCKED", resources->fontMedium);

    // The filling node keeps the labels (they scroll with the board) until they remove themselves.
    NumberTickerLabel* pointsLabel = box.pointsLabel;
    eng::LabelBitmap* multiplierLabel = box.multiplierLabel;
    if (pointsLabel) {
        mFilling->addChild(pointsLabel);
        pointsLabel->rollToValue(outcome.points, 2.0f);
        pointsLabel->runAction(eng::Sequence::create({eng::ScaleTo::create(0.1f, 1.2f),
                                                      eng::ScaleTo::create(0.1f, 1.0f), eng::DelayTime::create(2.5f),
                                                      eng::FadeOut::create(1.0f), eng::RemoveSelf::create()}));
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
        multiplierLabel->runAction(eng::Sequence::create({leave, eng::RemoveSelf::create()}));
    }

    createParticleFillExplosion(box);
    playEffect(resources->soundFillingRemoved);
    if (outcome.timeBonus != 0) {
        mScoreBoard->showClockSet();
        showTimeBonus(outcome.timeBonus);
    }
}

void GameScene::presentBoardCleared(const BoardClearedOutcome& outcome)
{
    GameContainer& game = container();
    const ResourcePath* resources = ResourcePath::get();
    const float w = mWinSize.width;
    const float h = mWinSize.height;

    // The scroll tip lives in the overlay layer too.
    mScrollTip = nullptr;
    mOverlayLayer->removeAllChildren(true);
    mBoard->showClearedBoard();
    mDrawnTilesBatch->removeAllChildren(true);
    mFilling->showRestartedLine();

    mScoreBoard->updateCoverage(mSession.coverage());
    mScoreBoard->updateMultiplier(game.multiplier);
    mScoreBoard->updateScore(game.score);
    presentNewFigure();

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
                 eng::DelayTime::create(4.0f), eng::FadeTo::create(0.25f, 0), eng::RemoveSelf::create()}));
            holdBoardClearedMessage(labels[i], ends[i].y);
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

    if (outcome.timeBonus != 0)
        mScoreBoard->showClockSet();
    if (outcome.rearmLowTimeWarning)
        mLowTimeWarned = false;
    else if (outcome.timeBonus != 0)
        showTimeBonus(outcome.timeBonus);
}

void GameScene::presentFragmentsRemoved()
{
    // The step swept them already and the filling shows them vanishing.
    mScoreBoard->updateMultiplier(container().multiplier);
    showSplashStringAndFadeToBottom("SHAPE LEFTOVERS REMOVED", ResourcePath::get()->fontMedium);
}

void GameScene::presentFigureTimedOut(bool traceWasOpen)
{
    // The trace goes on against the new figure; the player is told, as it is easily missed.
    const FigureMask shown = mScoreBoard->mPreviewShape;
    mScoreBoard->updateMultiplier(container().multiplier);
    presentNewFigure();
    if (traceWasOpen)
        sayFigureChangedUnderTrace(shown);
}

void GameScene::onGameTimeElapsed()
{
    const ResourcePath* resources = ResourcePath::get();
    // Written whole before the summary fades in: a kill during the fade loses nothing.
    writeGameEnd();
    const EndSound sound = mSession.endSound();
    if (sound == EndSound::STINGER)
        playEffect(resources->soundStinger);
    else if (sound == EndSound::SUCCESS)
        playEffect(resources->soundSuccess);
    else
        playEffect(resources->soundSoftLose);
    GameSummary::showGameSummary();
}

void GameScene::menuRestartCallback(eng::MenuItem*)
{
    // The interrupted result is saved; its score and coverage reach the totals when the game is left.
    mSession.saveLevelResult();
    playInput(GameLog::Kind::RESTART);

    mBoard->showClearedBoard();
    mDrawnTilesBatch->removeAllChildren(true);
    mScoreBoard->resetScore();
    mScoreBoard->updateMultiplier(1);
    mScoreBoard->resetCoverage();
    mFilling->showRestartedLine();
    mScrollTip = nullptr;
    mOverlayLayer->removeAllChildren(true);
    mExplosionLayer->removeAllChildren(true);
    if (mFingerParticles)
        mFingerParticles->resetSystem();

    showNewGameSplash();
    showScrollTip();
    mLowTimeWarned = false;

    menuPauseCallback(nullptr);
    saveRunningGame();
}
