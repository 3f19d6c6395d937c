/*
 * Hands the running node to a stored call-back when fired; an empty call-back makes it do nothing.
 */
#include "engine/actions/CallFuncN.h"

namespace eng {

CallFuncN* CallFuncN::create(std::function<void(Node*)> callback)
{
    CallFuncN* action = new CallFuncN(std::move(callback));
    action->autorelease();
    return action;
}

void CallFuncN::fire()
{
    if (mCallback)
        mCallback(target());
}

} // namespace eng
