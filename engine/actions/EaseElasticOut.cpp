/*
 * Wraps an action in the elastic curve, which swings around 1 with the stored period.
 */
#include "engine/actions/EaseElasticOut.h"

#include "engine/actions/Easing.h"

namespace eng {

EaseElasticOut* EaseElasticOut::create(FiniteTimeAction* action, float period)
{
    if (!canWrap(action, "EaseElasticOut"))
        return nullptr;
    EaseElasticOut* ease = new EaseElasticOut(action, period);
    ease->autorelease();
    return ease;
}

// A period of zero or less is stored as given; elasticOut() replaces it with 0.3.
float EaseElasticOut::ease(float t) const
{
    return easing::elasticOut(t, mPeriod);
}

} // namespace eng
