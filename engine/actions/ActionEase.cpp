#include "engine/actions/ActionEase.h"

namespace eng {

ActionEase::ActionEase(FiniteTimeAction* action) : FiniteTimeAction(action->duration()), mInner(action)
{
    mInner->retain();
}

ActionEase::~ActionEase()
{
    mInner->release();
}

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
