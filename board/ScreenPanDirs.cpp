/*
 * Shows which edges of the board can still be scrolled to, using one arrow picture turned four
 * ways. init creates and places the sprites hidden and must succeed before the other methods run,
 * since they use the sprites unchecked. updateDirsFromBoard compares the board's offsets with its
 * scroll limits and hands each result to showOrHide, which animates an arrow only as it goes from
 * hidden to shown.
 */
#include "board/ScreenPanDirs.h"

#include "app/ResourcePath.h"
#include "board/Board.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/director/Director.h"
#include "engine/nodes/Sprite.h"

namespace {

// The pop takes 0.4 s in two steps of 0.2 s: scale 1.5 grows to 2.0, then shrinks to 1.0 while the
// opacity falls from 255 to 128.
const float kPopStartScale = 1.5f;
const float kPopPeakScale = 2.0f;
const float kPopStepSec = 0.2f;
const std::uint8_t kSettledOpacity = 128;

} // namespace

ScreenPanDirs* ScreenPanDirs::screenPanNode()
{
    return eng::create<ScreenPanDirs>();
}

bool ScreenPanDirs::init()
{
    if (!eng::Node::init())
        return false;
    mWinSize = eng::Director::shared().winSize();
    const float W = mWinSize.width;
    const float H = mWinSize.height;
    const char* picture = ResourcePath::get()->triangleUp;

    struct Placement {
        eng::Sprite** arrow;
        float rotation; // clockwise, so each arrow points at its edge
    };
    const Placement placements[] = {{&mUpArrow, 0.0f},
                                    {&mDownArrow, 180.0f},
                                    {&mLeftArrow, 270.0f},
                                    {&mRightArrow, 90.0f}};
    for (const Placement& placement : placements) {
        eng::Sprite* arrow = eng::Sprite::create(picture);
        if (!arrow)
            return false;
        arrow->setRotation(placement.rotation);
        arrow->setVisible(false);
        addChild(arrow);
        *placement.arrow = arrow;
    }
    // The unrotated height serves all four sides, because a quarter turn lays the picture's height
    // across the left and right edges too.
    const float h = mUpArrow->contentSize().height;
    mUpArrow->setPosition(W / 2, H - h);
    mDownArrow->setPosition(W / 2, h);
    mLeftArrow->setPosition(h, H / 2);
    mRightArrow->setPosition(W - h, H / 2);
    return true;
}

void ScreenPanDirs::updateDirsFromBoard(Board const* board)
{
    if (!board)
        return;
    // The up arrow points at the board's top edge, which sits below what the board keeps clear.
    const float h = mUpArrow->contentSize().height;
    mUpArrow->setPosition(mWinSize.width / 2, mWinSize.height - board->mTopInset - h);
    // Exact comparisons: moveBoardBy clamps to exactly these limits.
    showOrHide(mLeftArrow, board->mCanScrollX && board->mOffsetX != board->mMaxOffsetX);
    // With a scroll extent of 300 and a maximum offset of 0, an offset of -120 shows both side
    // arrows and -300 only the left one.
    showOrHide(mRightArrow, board->mCanScrollX && board->mOffsetX != -board->mScrollExtentX);
    showOrHide(mUpArrow, board->mCanScrollY && board->mOffsetY != board->mMinOffsetY);
    showOrHide(mDownArrow, board->mCanScrollY && board->mOffsetY != board->mMaxOffsetY);
}

void ScreenPanDirs::hideDirs()
{
    for (eng::Sprite* arrow : {mUpArrow, mDownArrow, mLeftArrow, mRightArrow})
        arrow->setVisible(false);
}

void ScreenPanDirs::showOrHide(eng::Sprite* arrow, bool shown)
{
    if (!shown) {
        arrow->setVisible(false);
        arrow->stopAllActions();
        return;
    }
    // Repeated updates during a pan stop here; going on would restart the pop each time.
    if (arrow->isVisible())
        return;
    arrow->setVisible(true);
    arrow->setScale(kPopStartScale);
    arrow->setOpacity(255);
    // hideDirs leaves the arrow's actions in place, so an unfinished pop has to go before a new
    // one starts.
    arrow->stopAllActions();
    arrow->runAction(eng::Sequence::create({eng::ScaleTo::create(kPopStepSec, kPopPeakScale),
                                            eng::Spawn::create({eng::ScaleTo::create(kPopStepSec, 1.0f),
                                                                eng::FadeTo::create(kPopStepSec, kSettledOpacity)})}));
}
