#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace eng {

// Hides and shows the node `times` times over the duration: each blink is hidden for its first
// half and shown for its second. The visibility from before comes back when it ends or stops.
class Blink : public FiniteTimeAction {
public:
    static Blink* create(float durationSec, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Blink(float durationSec, unsigned times) : FiniteTimeAction(durationSec), mTimes(times) {}

    unsigned mTimes;
    bool mOriginallyVisible = true;
};

} // namespace eng
