/*
 * Recognises a refused trace that is the figure turned over, and overlays its tiles with
 * short-lived red copies.
 */
#include "game/RefusedTrace.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatch.h"
#include "figures/FiguresContainer.h"

const eng::RgbColor RefusedTrace::kFlashColor{255, 40, 40};

FigureMask RefusedTrace::mirrored(const FigureMask& shape)
{
    FigureMask flipped(shape.mRows, shape.mCols);
    // In a row of three columns, column 0 takes column 2, column 1 stays and column 2 takes column
    // 0.
    for (int row = 0; row < shape.mRows; ++row)
        for (int col = 0; col < shape.mCols; ++col)
            flipped.mGrid[row][col] = shape.mGrid[row][shape.mCols - 1 - col];
    // The cells were written straight into the grid, so the mask is computed from them before the
    // shape is compared.
    flipped.calculateBitMask();
    return flipped;
}

bool RefusedTrace::isMirrorImage(const FiguresContainer& figure, const FigureMask& traced)
{
    // The first test keeps out figures that equal their own mirror image: a traced square already
    // matches in full, so it is not a mirror case.
    return figure.checkMath(traced) != MATCH_FULL && figure.checkMath(mirrored(traced)) == MATCH_FULL;
}

void RefusedTrace::flash(const eng::SpriteBatch& traced, eng::SpriteBatch& flashes)
{
    for (eng::Node* node : traced.children()) {
        eng::Sprite* copy = eng::Sprite::createWithTexture(flashes.texture());
        if (!copy)
            return;
        copy->setPosition(node->position());
        copy->setColor(kFlashColor);
        flashes.addChild(copy);
        // Each copy is gone after 0.15 + 0.25 = 0.4 seconds.
        copy->runAction(eng::Sequence::create({eng::DelayTime::create(kFlashHoldSeconds),
                                               eng::FadeOut::create(kFlashFadeSeconds), eng::RemoveSelf::create()}));
    }
}
