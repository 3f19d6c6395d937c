#include "engine/host/StepClock.h"

#include <cmath>

namespace eng {

int StepClock::advance(double realSeconds)
{
    if (realSeconds > 0.0)
        mOwed += realSeconds;
    const double steps = std::floor(mOwed / kStepSeconds);
    if (!(steps <= kMaxStepsPerFrame)) {
        // Keep the phase within the step (where the next one falls due), drop the whole steps
        // beyond the bound.
        const double kept = std::isfinite(mOwed) ? std::fmod(mOwed, kStepSeconds) : kStepSeconds / 2.0;
        mDropped += std::isfinite(mOwed) ? mOwed - kept - kMaxStepsPerFrame * kStepSeconds : 0.0;
        mOwed = kept;
        return kMaxStepsPerFrame;
    }
    mOwed -= steps * kStepSeconds;
    return static_cast<int>(steps);
}

double StepClock::secondsToNextStep() const
{
    const double left = kStepSeconds - mOwed;
    return left > 0.0 ? left : 0.0;
}

} // namespace eng
