/*
 * Builds three instant actions that pass their firing on to a stored std::function, differing only
 * in the arguments they hand over.
 */
#include "engine/actions/CallFuncActions.h"

namespace eng {

CallFunc* CallFunc::create(std::function<void()> callback)
{
    return autoreleased(new CallFunc(std::move(callback)));
}

void CallFunc::fire()
{
    // Calling an empty std::function throws std::bad_function_call, so an action created without a
    // call-back does nothing.
    if (mCallback)
        mCallback();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> callback)
{
    return autoreleased(new CallFuncN(std::move(callback)));
}

void CallFuncN::fire()
{
    if (mCallback)
        mCallback(target());
}

CallFuncND* CallFuncND::create(std::function<void(Node*, void*)> callback, void* data)
{
    return autoreleased(new CallFuncND(std::move(callback), data));
}

void CallFuncND::fire()
{
    if (mCallback)
        mCallback(target(), mData);
}

} // namespace eng
