#include "engine/actions/FiniteTimeAction.h"

namespace eng {
namespace {

// Frame times are floats; an action within a microsecond of its end has ended, so a duration of
// whole frames ends on its last frame instead of one frame late.
constexpr double kEndTolerance = 1e-6;

} // namespace

FiniteTimeAction::FiniteTimeAction(float durationSec) : mDuration(durationSec > 0.0f ? durationSec : 0.0f) {}

void FiniteTimeAction::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    mElapsed = 0.0;
    mFinished = false;
}

float FiniteTimeAction::step(float dtSeconds)
{
    if (mFinished)
        return dtSeconds;
    if (dtSeconds > 0.0f)
        mElapsed += dtSeconds;
    if (mElapsed >= mDuration - kEndTolerance) {
        mFinished = true;
        update(1.0f);
        const double left = mElapsed - mDuration;
        return left > 0.0 ? static_cast<float>(left) : 0.0f;
    }
    update(static_cast<float>(mElapsed / mDuration));
    return 0.0f;
}

} // namespace eng
