#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace eng {

// Does nothing for its duration; the pause inside a sequence.
class DelayTime : public FiniteTimeAction {
public:
    static DelayTime* create(float durationSec);

    void update(float) override {}

private:
    explicit DelayTime(float durationSec) : FiniteTimeAction(durationSec) {}
};

} // namespace eng
