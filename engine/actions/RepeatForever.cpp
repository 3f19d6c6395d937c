#include "engine/actions/RepeatForever.h"

#include "engine/actions/FiniteTimeAction.h"
#include "engine/base/Log.h"

namespace eng {
namespace {

// More runs than this in one frame cannot be seen; the rest of the frame's time is dropped.
constexpr int kMaxRunsPerFrame = 100;

} // namespace

RepeatForever* RepeatForever::create(FiniteTimeAction* action)
{
    if (!action) {
        logError("RepeatForever: the action to repeat is null; create it first");
        return nullptr;
    }
    return autoreleased(new RepeatForever(action));
}

RepeatForever::RepeatForever(FiniteTimeAction* action) : mInner(action) {}

RepeatForever::~RepeatForever() = default;

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    mInner->startWithTarget(target);
}

void RepeatForever::stop()
{
    if (!mInner->isStopped())
        mInner->stop();
    Action::stop();
}

float RepeatForever::step(float dtSeconds)
{
    float left = mInner->step(dtSeconds);
    int runs = 0;
    while (!isStopped() && mInner->isDone()) {
        mInner->stop();
        mInner->startWithTarget(target());
        // An instant part runs once per frame, not endlessly within one.
        if (mInner->duration() <= 0.0f || left <= 0.0f || ++runs >= kMaxRunsPerFrame)
            break;
        left = mInner->step(left);
    }
    return 0.0f;
}

} // namespace eng
