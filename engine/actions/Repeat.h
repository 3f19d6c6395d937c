#pragma once

#include "engine/actions/FiniteTimeAction.h"
#include "engine/base/RefPtr.h"

namespace eng {

// Runs `action` `times` times in a row, restarting it from the node's state each time.
// The action is retained.
class Repeat : public FiniteTimeAction {
public:
    // Null for a null action.
    static Repeat* create(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Repeat(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;

    RefPtr<FiniteTimeAction> mInner;
    unsigned mTimes;
    unsigned mCompleted = 0;
};

} // namespace eng
