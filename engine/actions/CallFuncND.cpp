/*
 * Hands the running node and the creator's raw pointer to a stored call-back when fired; an empty
 * call-back is skipped.
 */
#include "engine/actions/CallFuncND.h"

namespace eng {

CallFuncND* CallFuncND::create(std::function<void(Node*, void*)> callback, void* data)
{
    CallFuncND* action = new CallFuncND(std::move(callback), data);
    action->autorelease();
    return action;
}

void CallFuncND::fire()
{
    if (mCallback)
        mCallback(target(), mData);
}

} // namespace eng
