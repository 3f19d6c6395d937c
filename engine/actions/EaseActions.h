#pragma once

// Eases: an interval action whose progress runs through an easing curve (Easing.h): the base
// (ActionEase) and its curves, ease-out with a rate, back-out and elastic-out.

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
