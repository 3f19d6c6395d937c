/*
 * Computes eased progress from linear progress, without any state.
 */
#include "engine/actions/Easing.h"

#include <cmath>

namespace eng {
namespace easing {

float powerOut(float t, float rate)
{
    // Avoids dividing by zero; such a rate leaves progress linear.
    if (rate <= 0.0f)
        return t;
    return std::pow(t, 1.0f / rate);
}

float backOut(float t)
{
    constexpr float overshoot = 1.70158f;
    const float u = t - 1.0f;
    // Half-way, u is -0.5 and the result about 1.088, already past the end.
    return u * u * ((overshoot + 1.0f) * u + overshoot) + 1.0f;
}

float elasticOut(float t, float period)
{
    // At 1 the formula can still be off by about 0.001, so the ends are returned exactly.
    if (t <= 0.0f || t >= 1.0f)
        return t;
    if (period <= 0.0f)
        period = 0.3f;
    constexpr float twoPi = 6.28318530717958647692f;
    // A quarter period makes the sine -1 at t = 0, so the curve starts from 0.
    const float shift = period / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * twoPi / period) + 1.0f;
}

} // namespace easing
} // namespace eng
