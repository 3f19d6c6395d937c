#pragma once

#include "engine/actions/FiniteTimeAction.h"
#include "engine/base/RefPtr.h"

namespace eng {

// Reshapes the progress of an interval action with an easing curve; same duration as the action
// it wraps, which it retains.
class ActionEase : public FiniteTimeAction {
public:
    FiniteTimeAction* inner() const { return mInner.get(); }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    explicit ActionEase(FiniteTimeAction* action);
    ~ActionEase() override;
    // False, after logging why, for a null action: a curve's create() then returns null.
    static bool canWrap(const FiniteTimeAction* action, const char* easeName);
    // The curve: progress in, eased progress out.
    virtual float ease(float t) const = 0;

private:
    RefPtr<FiniteTimeAction> mInner;
};

} // namespace eng
