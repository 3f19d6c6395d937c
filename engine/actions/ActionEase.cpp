/*
 * Drives a wrapped action with eased progress, starting and stopping it along with the wrapper.
 */
#include "engine/actions/ActionEase.h"

#include "engine/base/Log.h"

namespace eng {

bool ActionEase::canWrap(const FiniteTimeAction* action, const char* easeName)
{
    if (action)
        return true;
    logError("%s: the action to ease is null; create it first", easeName);
    return false;
}

// Reads the action's duration right away, so it must not be null; canWrap() is the check to make
// beforehand.
ActionEase::ActionEase(FiniteTimeAction* action) : FiniteTimeAction(action->duration()), mInner(action)
{
}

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
    mInner->update(ease(t));
}

} // namespace eng
