#include "filling/FillBlockBox.h"

#include "app/GameContainer.h"
#include "app/ResourcePath.h"
#include "board/Board.h"
#include "filling/Filling.h"
#include "levels/LevelsLoader.h"

FillBlockBox::FillBlockBox(BoundingBox const& box, Board* owner)
    : BoundingBox(BoundingBox::fromSize(box.left, box.top, box.width, box.height)), board(owner)
{
    const float tileSize = board ? board->mTileSize : 0.0f;
    targetHeight = static_cast<float>(height) * tileSize - 3.0f * static_cast<float>(ResourcePath::get()->borderWidth);
    // The running game's pace; without a game (tools, tests) the current level's, and without a
    // level the filling is complete at once.
    float fillTime = 0.0f;
    if (board && board->mFilling) {
        fillTime = board->mFilling->pace().fillTime;
    } else if (const LevelsLoader* level = GameContainer::singleton()->currentLevel) {
        fillTime = level->mFillTime;
    }
    growDuration = static_cast<float>(height) * fillTime;
}

bool FillBlockBox::isTouchedByLine(float x) const
{
    const float tileSize = board ? board->mTileSize : 0.0f;
    return static_cast<float>(left) * tileSize <= x && x < static_cast<float>(right) * tileSize;
}
