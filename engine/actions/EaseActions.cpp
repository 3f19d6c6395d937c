/*
 * Bends the progress of a wrapped interval action through a curve. The wrapper keeps the clock:
 * its inherited step() turns time into t, and update() hands ease(t) to the inner action, whose
 * own step() is not used here. Start and stop are forwarded too.
 */
#include "engine/actions/EaseActions.h"

#include "engine/actions/Easing.h"
#include "engine/base/Log.h"

namespace eng {

bool ActionEase::canWrap(const FiniteTimeAction* action, const char* easeName)
{
    if (action)
        return true;
    logError("%s: the action to ease is null; create it first", easeName);
    return false;
}

// Reads the duration through the pointer, so create() has to pass canWrap() first.
ActionEase::ActionEase(FiniteTimeAction* action) : FiniteTimeAction(action->duration()), mInner(action) {}

ActionEase::~ActionEase() = default;

void ActionEase::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    mInner->startWithTarget(target);
}

void ActionEase::stop()
{
    if (!mInner->isStopped())
        mInner->stop();
    FiniteTimeAction::stop();
}

void ActionEase::update(float t)
{
    // With EaseOut at rate 2, t = 0.25 reaches the inner action as 0.5.
    mInner->update(ease(t));
}

EaseOut* EaseOut::create(FiniteTimeAction* action, float rate)
{
    return canWrap(action, "EaseOut") ? autoreleased(new EaseOut(action, rate)) : nullptr;
}

float EaseOut::ease(float t) const
{
    return easing::powerOut(t, mRate);
}

EaseBackOut* EaseBackOut::create(FiniteTimeAction* action)
{
    return canWrap(action, "EaseBackOut") ? autoreleased(new EaseBackOut(action)) : nullptr;
}

float EaseBackOut::ease(float t) const
{
    return easing::backOut(t);
}

EaseElasticOut* EaseElasticOut::create(FiniteTimeAction* action, float period)
{
    return canWrap(action, "EaseElasticOut") ? autoreleased(new EaseElasticOut(action, period)) : nullptr;
}

float EaseElasticOut::ease(float t) const
{
    return easing::elasticOut(t, mPeriod);
}

} // namespace eng
