#pragma once

#include "engine/actions/ActionEase.h"

namespace eng {

// Springs past the end and swings in, settling with the given period.
class EaseElasticOut : public ActionEase {
public:
    // Null for a null action.
    static EaseElasticOut* create(FiniteTimeAction* action, float period = 0.3f);

protected:
    float ease(float t) const override;

private:
    EaseElasticOut(FiniteTimeAction* action, float period) : ActionEase(action), mPeriod(period) {}

    float mPeriod;
};

} // namespace eng
