#pragma once

#include "engine/actions/ActionEase.h"

namespace eng {

// Runs a little past the end and comes back (overshoot 1.70158).
class EaseBackOut : public ActionEase {
public:
    // Null for a null action.
    static EaseBackOut* create(FiniteTimeAction* action);

protected:
    float ease(float t) const override;

private:
    explicit EaseBackOut(FiniteTimeAction* action) : ActionEase(action) {}
};

} // namespace eng
