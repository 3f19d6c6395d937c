#include "filling/Filling.h"

#include "app/GameContainer.h"
#include "board/Board.h"
#include "engine/director/Director.h"
#include "filling/IOnFillingCallback.h"
#include "levels/LevelsLoader.h"

Filling* Filling::fillingNode()
{
    return eng::create<Filling>();
}

bool Filling::init()
{
    if (!eng::Node::init())
        return false;
    mWinSize = eng::Director::shared().winSize();
    mPaused = GameContainer::singleton()->isPaused;
    return true;
}

GamePace Filling::fallbackPace() const
{
    // Without a level (tools, tests that set none) the line stands still and fillings are full at once.
    const LevelsLoader* level = GameContainer::singleton()->currentLevel;
    return level ? GamePace{level->mLineSpeed, level->mFillTime} : GamePace{};
}

bool Filling::checkFilling()
{
    Events events;
    const bool changed = detectFillings(GameContainer::singleton()->multiplier, events);
    // Reported once the scan is done, so a callee cannot change the list under it.
    if (mCallback)
        for (const FillBlockBox& fill : events.created)
            mCallback->onFilledBlockCreated(fill);
    if (changed)
        updateFillingBoxes();
    return changed;
}

void Filling::onFilledBlockCreated(FillBlockBox const& fill)
{
    mScanMultiplier = GameContainer::singleton()->multiplier;
    FillingModel::onFilledBlockCreated(fill);
    reportCreated();
}

void Filling::tryAddNewFilling(BoundingBox const& box)
{
    mScanMultiplier = GameContainer::singleton()->multiplier;
    FillingModel::tryAddNewFilling(box);
    reportCreated();
}

void Filling::replaceFillBlocks(FillBlockBox const& old, BoundingBox const& box)
{
    mScanMultiplier = GameContainer::singleton()->multiplier;
    FillingModel::replaceFillBlocks(old, box);
    reportCreated();
}

void Filling::reportCreated()
{
    // A local copy, so a callee that changes the list cannot pull the record from under itself.
    const std::vector<FillBlockBox> created = std::move(mScanCreated);
    mScanCreated.clear();
    if (mCallback)
        for (const FillBlockBox& fill : created)
            mCallback->onFilledBlockCreated(fill);
}
