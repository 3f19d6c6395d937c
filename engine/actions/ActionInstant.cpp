#include "engine/actions/ActionInstant.h"

namespace eng {

void ActionInstant::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    mFired = false;
}

void ActionInstant::update(float)
{
    // The flag is set before fire(), so an update made from within fire() cannot fire it again.
    if (mFired || isStopped())
        return;
    mFired = true;
    fire();
}

} // namespace eng
