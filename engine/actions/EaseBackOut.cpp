#include "engine/actions/EaseBackOut.h"

#include "engine/actions/Easing.h"
#include "engine/base/Log.h"

namespace eng {

EaseBackOut* EaseBackOut::create(FiniteTimeAction* action)
{
    if (!action) {
        logError("EaseBackOut: the action to ease is null; create it first");
        return nullptr;
    }
    EaseBackOut* ease = new EaseBackOut(action);
    ease->autorelease();
    return ease;
}

float EaseBackOut::ease(float t) const
{
    return easing::backOut(t);
}

} // namespace eng
