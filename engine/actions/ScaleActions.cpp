/*
 * Scales a node by interpolating each axis between a start read from the node and a fixed end.
 * ScaleBy reuses this by working out its end at start time, so running it again multiplies the
 * scale the node has by then.
 */
#include "engine/actions/ScaleActions.h"

#include "engine/actions/Lerp.h"
#include "engine/nodes/Node.h"

namespace eng {

ScaleTo* ScaleTo::create(float durationSec, float scale)
{
    return create(durationSec, scale, scale);
}

ScaleTo* ScaleTo::create(float durationSec, float scaleX, float scaleY)
{
    return autoreleased(new ScaleTo(durationSec, scaleX, scaleY));
}

ScaleTo::ScaleTo(float durationSec, float scaleX, float scaleY)
    : FiniteTimeAction(durationSec), mEndX(scaleX), mEndY(scaleY)
{}

void ScaleTo::setEndScale(float scaleX, float scaleY)
{
    mEndX = scaleX;
    mEndY = scaleY;
}

void ScaleTo::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    mStartX = target->scaleX();
    mStartY = target->scaleY();
}

void ScaleTo::update(float t)
{
    if (Node* node = target())
        node->setScale(lerp(mStartX, mEndX, t), lerp(mStartY, mEndY, t));
}

ScaleBy* ScaleBy::create(float durationSec, float factor)
{
    return create(durationSec, factor, factor);
}

ScaleBy* ScaleBy::create(float durationSec, float factorX, float factorY)
{
    return autoreleased(new ScaleBy(durationSec, factorX, factorY));
}

// The end scale of 1 passed here is overwritten by startWithTarget().
ScaleBy::ScaleBy(float durationSec, float factorX, float factorY)
    : ScaleTo(durationSec, 1.0f, 1.0f), mFactorX(factorX), mFactorY(factorY)
{}

void ScaleBy::startWithTarget(Node* target)
{
    // The base goes first because it records the start scale the product needs: a node at 2 with
    // factor 1.5 ends at 3.
    ScaleTo::startWithTarget(target);
    setEndScale(startScaleX() * mFactorX, startScaleY() * mFactorY);
}

} // namespace eng
