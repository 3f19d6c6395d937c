/*
 * Reads the node's colour at each start and blends from it towards the given colour as progress
 * runs from 0 to 1.
 */
#include "engine/actions/TintTo.h"

#include "engine/actions/Lerp.h"
#include "engine/nodes/Node.h"

namespace eng {

TintTo* TintTo::create(float durationSec, const RgbColor& color)
{
    return autoreleased(new TintTo(durationSec, color));
}

void TintTo::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    mStart = target->color();
}

void TintTo::update(float t)
{
    // Without a target the step does nothing.
    if (Node* node = target())
        node->setColor(
            RgbColor(lerpByte(mStart.r, mEnd.r, t), lerpByte(mStart.g, mEnd.g, t), lerpByte(mStart.b, mEnd.b, t)));
}

} // namespace eng
