/*
 * Runs a stored callback as an instant action; an empty callback is skipped.
 */
#include "engine/actions/CallFunc.h"

namespace eng {

CallFunc* CallFunc::create(std::function<void()> callback)
{
    CallFunc* action = new CallFunc(std::move(callback));
    action->autorelease();
    return action;
}

void CallFunc::fire()
{
    if (mCallback)
        mCallback();
}

} // namespace eng
