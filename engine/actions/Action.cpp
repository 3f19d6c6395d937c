/*
 * Sets and clears the target, which is what isStopped() goes by.
 */
#include "engine/actions/Action.h"

namespace eng {

void Action::startWithTarget(Node* target)
{
    mTarget = target;
}

void Action::stop()
{
    mTarget = nullptr;
}

} // namespace eng
