/*
 * Wraps an action in the back-out curve, whose eased progress passes 1 before settling there.
 */
#include "engine/actions/EaseBackOut.h"

#include "engine/actions/Easing.h"

namespace eng {

EaseBackOut* EaseBackOut::create(FiniteTimeAction* action)
{
    // Must come before the constructor, which reads the action's duration.
    if (!canWrap(action, "EaseBackOut"))
        return nullptr;
    EaseBackOut* ease = new EaseBackOut(action);
    ease->autorelease();
    return ease;
}

float EaseBackOut::ease(float t) const
{
    return easing::backOut(t);
}

} // namespace eng
