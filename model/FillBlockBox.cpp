/*
 * Builds a filling from a box, fixing its growth target and duration at construction, and tests
 * whether the walking line touches it.
 */
#include "model/FillBlockBox.h"

#include "model/BoardGrid.h"
#include "model/FillingModel.h"

FillBlockBox::FillBlockBox(BoundingBox const& box, BoardGrid* owner, float fillTime)
    : BoundingBox(BoundingBox::fromSize(box.left, box.top, box.width, box.height)), board(owner)
{
    const float tileSize = board ? board->mTileSize : 0.0f;
    const float borderWidth = board ? board->mBorderWidth : 0.0f;
    targetHeight = static_cast<float>(height) * tileSize - 3.0f * borderWidth;
    // With `fillTime` 0 the duration is 0, so the first growth step already completes the filling.
    growDuration = static_cast<float>(height) * fillTime;
}

FillBlockBox::FillBlockBox(BoundingBox const& box, BoardGrid* owner)
    : FillBlockBox(box, owner, owner && owner->mFillingModel ? owner->mFillingModel->pace().fillTime : 0.0f)
{}

bool FillBlockBox::isTouchedByLine(float x) const
{
    // Without a board both bounds become 0, so no x counts as touching.
    const float tileSize = board ? board->mTileSize : 0.0f;
    return static_cast<float>(left) * tileSize <= x && x < static_cast<float>(right) * tileSize;
}
