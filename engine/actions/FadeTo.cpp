/*
 * Fades a node from a start opacity, read when the action starts unless it was fixed at
 * construction, to an end opacity.
 */
#include "engine/actions/FadeTo.h"

#include "engine/actions/Lerp.h"
#include "engine/nodes/Node.h"

namespace eng {

FadeTo* FadeTo::create(float durationSec, std::uint8_t opacity)
{
    FadeTo* action = new FadeTo(durationSec, opacity);
    action->autorelease();
    return action;
}

void FadeTo::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    // A restarted fade reads the node again here.
    if (mFromCurrent)
        mStart = target->opacity();
}

void FadeTo::update(float t)
{
    if (Node* node = target())
        node->setOpacity(lerpByte(mStart, mEnd, t));
}

} // namespace eng
