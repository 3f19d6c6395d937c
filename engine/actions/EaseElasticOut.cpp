#include "engine/actions/EaseElasticOut.h"

#include "engine/actions/Easing.h"
#include "engine/base/Log.h"

namespace eng {

EaseElasticOut* EaseElasticOut::create(FiniteTimeAction* action, float period)
{
    if (!action) {
        logError("EaseElasticOut: the action to ease is null; create it first");
        return nullptr;
    }
    EaseElasticOut* ease = new EaseElasticOut(action, period);
    ease->autorelease();
    return ease;
}

float EaseElasticOut::ease(float t) const
{
    return easing::elasticOut(t, mPeriod);
}

} // namespace eng
