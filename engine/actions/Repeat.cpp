#include "engine/actions/Repeat.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>

namespace eng {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times)
{
    if (!action) {
        logError("Repeat: the action to repeat is null; create it first");
        return nullptr;
    }
    return autoreleased(new Repeat(action, times));
}

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : FiniteTimeAction(action->duration() * static_cast<float>(times)), mInner(action), mTimes(times)
{}

Repeat::~Repeat() = default;

void Repeat::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    mCompleted = 0;
    if (mTimes > 0)
        mInner->startWithTarget(target);
}

void Repeat::stop()
{
    if (mCompleted < mTimes && !mInner->isStopped())
        mInner->stop();
    FiniteTimeAction::stop();
}

void Repeat::update(float t)
{
    // Progress in runs of the inner action: 2.25 is a quarter into the third run. Exactly 1 is
    // the end; an ease that overshoots passes more, which carries the last run on past its end.
    const float times = static_cast<float>(mTimes);
    const float runs = t * times;
    const float whole = t == 1.0f ? times : std::min(std::floor(runs), times - 1.0f);
    while (mCompleted < mTimes && static_cast<float>(mCompleted) < whole) {
        mInner->update(1.0f);
        if (isStopped())
            return;
        mInner->stop();
        ++mCompleted;
        if (mCompleted < mTimes)
            mInner->startWithTarget(target());
    }
    if (mCompleted < mTimes)
        mInner->update(runs - static_cast<float>(mCompleted));
}

} // namespace eng
