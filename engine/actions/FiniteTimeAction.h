#pragma once

#include "engine/actions/Action.h"

namespace eng {

// An action with a known duration (0 for instant ones). Its effect is a function of progress:
// update(t) with t from 0 at the start to 1 at the end, which eases reshape and composites map
// onto their parts. Because composites map their own clock onto their parts, a part that ends
// mid-frame hands the rest of that frame to the next part: chains do not drift.
class FiniteTimeAction : public Action {
public:
    float duration() const { return mDuration; }
    float elapsed() const { return static_cast<float>(mElapsed); }

    // Applies progress `t`; 0 and 1 are the start and end states. Eases may pass values
    // slightly outside [0, 1] (overshoot).
    virtual void update(float t) = 0;

    void startWithTarget(Node* target) override;
    float step(float dtSeconds) override;
    bool isDone() const override { return mFinished; }

protected:
    explicit FiniteTimeAction(float durationSec);

private:
    float mDuration;
    double mElapsed = 0.0;
    bool mFinished = false;
};

} // namespace eng
