#pragma once

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace eng {

class FiniteTimeAction;

// Runs `action` again and again, restarting it from the node's state each time, with the time
// each run leaves over going to the next. Never done: stopping it (or its node's clean-up) ends
// it. The action is retained.
class RepeatForever : public Action {
public:
    // Null for a null action.
    static RepeatForever* create(FiniteTimeAction* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    float step(float dtSeconds) override;
    bool isDone() const override { return false; }

private:
    explicit RepeatForever(FiniteTimeAction* action);
    ~RepeatForever() override;

    RefPtr<FiniteTimeAction> mInner;
};

} // namespace eng
