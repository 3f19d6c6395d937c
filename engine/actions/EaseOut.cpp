/*
 * Wraps an action in a power curve set by the rate: with rate 2, progress 0.25 becomes 0.5.
 */
#include "engine/actions/EaseOut.h"

#include "engine/actions/Easing.h"

namespace eng {

EaseOut* EaseOut::create(FiniteTimeAction* action, float rate)
{
    if (!canWrap(action, "EaseOut"))
        return nullptr;
    EaseOut* ease = new EaseOut(action, rate);
    ease->autorelease();
    return ease;
}

float EaseOut::ease(float t) const
{
    return easing::powerOut(t, mRate);
}

} // namespace eng
