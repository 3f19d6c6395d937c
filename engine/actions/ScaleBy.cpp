/*
 * Multiplies a node's scale by turning the factors into an end scale at start, then letting the
 * base interpolate.
 */
#include "engine/actions/ScaleBy.h"

namespace eng {

ScaleBy* ScaleBy::create(float durationSec, float factor)
{
    return create(durationSec, factor, factor);
}

ScaleBy* ScaleBy::create(float durationSec, float factorX, float factorY)
{
    ScaleBy* action = new ScaleBy(durationSec, factorX, factorY);
    action->autorelease();
    return action;
}

ScaleBy::ScaleBy(float durationSec, float factorX, float factorY)
    : ScaleTo(durationSec, 1.0f, 1.0f), mFactorX(factorX), mFactorY(factorY)
{
}

void ScaleBy::startWithTarget(Node* target)
{
    ScaleTo::startWithTarget(target);
    // Worked out anew at each start, so repeats compound: factor 2 takes a node from 1 to 2, then
    // to 4.
    setEndScale(startScaleX() * mFactorX, startScaleY() * mFactorY);
}

} // namespace eng
