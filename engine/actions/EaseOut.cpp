#include "engine/actions/EaseOut.h"

#include "engine/actions/Easing.h"
#include "engine/base/Log.h"

namespace eng {

EaseOut* EaseOut::create(FiniteTimeAction* action, float rate)
{
    if (!action) {
        logError("EaseOut: the action to ease is null; create it first");
        return nullptr;
    }
    EaseOut* ease = new EaseOut(action, rate);
    ease->autorelease();
    return ease;
}

float EaseOut::ease(float t) const
{
    return easing::powerOut(t, mRate);
}

} // namespace eng
