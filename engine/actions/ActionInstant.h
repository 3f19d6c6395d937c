#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace eng {

// An action of no duration: it does its one thing on the first frame after it starts (or when a
// composite reaches it) and is done. It happens once per start, however often a composite
// updates it.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ActionInstant() : FiniteTimeAction(0.0f) {}
    virtual void fire() = 0;

private:
    bool mFired = false;
};

} // namespace eng
