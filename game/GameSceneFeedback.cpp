// What the game scene tells a player about their own moves beyond the rules: a refused trace
// flashes red (and says MIRRORED when it was the figure turned over), and floating messages
// are kept from printing over each other.
#include "game/GameScene.h"

#include "app/GameContainer.h"
#include "app/ResourcePath.h"
#include "engine/nodes/LabelBitmap.h"
#include "engine/nodes/SpriteBatch.h"
#include "figures/FiguresContainer.h"
#include "game/MessageStack.h"
#include "game/RefusedTrace.h"
#include "game/ScoreBoard.h"

bool GameScene::addFeedbackLayers()
{
    mMessages = MessageStack::create();
    mRefusedTilesBatch = eng::SpriteBatch::createWithTexture(mDrawnTilesBatch->texture());
    if (!mMessages || !mRefusedTilesBatch)
        return false;
    addChild(mMessages);
    mScrollNode->addChild(mRefusedTilesBatch);
    return true;
}

void GameScene::flashRefusedTrace()
{
    RefusedTrace::flash(*mDrawnTilesBatch, *mRefusedTilesBatch);
}

void GameScene::sayIfMirrored(const FigureMask& shape)
{
    if (RefusedTrace::isMirrorImage(GameContainer::singleton()->currentFigure, shape))
        showSplashStringAndFadeToBottom("MIRRORED", ResourcePath::get()->fontMedium);
}

void GameScene::sayFigureChangedUnderTrace(const FigureMask& before)
{
    // The trace is judged against any turn of the figure: a turn of the old shape is no news.
    if (GameContainer::singleton()->currentFigure.isFullMatch(before))
        return;
    mScoreBoard->flashPreview();
    showSplashStringAndFadeToBottom("NEW SHAPE", ResourcePath::get()->fontMedium);
}

void GameScene::holdBoardClearedMessage(eng::LabelBitmap* label, float restingY)
{
    // Its timing in onBoardClearedWithinTime: 2.5 s in the middle, 0.25 s down, 4 s resting.
    constexpr float kDescentStart = 2.5f, kDescent = 0.25f, kBottomSeconds = 4.5f, kRestingScale = 0.75f;
    mMessages->holdMiddle(label, 0.0f, kDescentStart + kDescent);
    mMessages->holdBottom(label, restingY, label->contentSize().height * kRestingScale, kDescentStart, kBottomSeconds);
}
