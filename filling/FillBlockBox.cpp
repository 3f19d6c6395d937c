/*
 * Builds a filling's starting record from a candidate box, rederiving its corners, area and id
 * from position and size, and computes growth target and duration once, at construction.
 */
#include "filling/FillBlockBox.h"

#include "app/GameContainer.h"
#include "app/ResourcePath.h"
#include "board/Board.h"
#include "levels/LevelsLoader.h"

FillBlockBox::FillBlockBox(BoundingBox const& box, Board* owner)
    : BoundingBox(BoundingBox::fromSize(box.left, box.top, box.width, box.height)), board(owner)
{
    const float tileSize = board ? board->mTileSize : 0.0f;
    // Three tiles of 32 with border width 4 give 96 - 12 = 84.
    targetHeight = static_cast<float>(height) * tileSize - 3.0f * static_cast<float>(ResourcePath::get()->borderWidth);
    // Without a level being played (tools, tests) the filling is complete at once.
    const LevelsLoader* level = GameContainer::singleton()->currentLevel;
    // Duration scales with rows: 4 rows at mFillTime 0.5 take 2 seconds.
    growDuration = level ? static_cast<float>(height) * level->mFillTime : 0.0f;
}

bool FillBlockBox::isTouchedByLine(float x) const
{
    const float tileSize = board ? board->mTileSize : 0.0f;
    return static_cast<float>(left) * tileSize <= x && x < static_cast<float>(right) * tileSize;
}
