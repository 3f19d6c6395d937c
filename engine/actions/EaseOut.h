#pragma once

#include "engine/actions/ActionEase.h"

namespace eng {

// Fast at first, slowing towards the end: progress t^(1/rate).
class EaseOut : public ActionEase {
public:
    // Null for a null action.
    static EaseOut* create(FiniteTimeAction* action, float rate);

protected:
    float ease(float t) const override;

private:
    EaseOut(FiniteTimeAction* action, float rate) : ActionEase(action), mRate(rate) {}

    float mRate;
};

} // namespace eng
