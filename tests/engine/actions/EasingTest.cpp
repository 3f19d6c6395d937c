/*
 * Compares the easing curves with known values, without a stage or any action. A curve maps
 * progress from 0 to 1 onto eased progress, which may pass 1 on the way but ends on it.
 */
#include "engine/actions/Easing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

struct Sample {
    const char* curve;
    std::function<float(float)> f;
    float t;
    float expected;
};

// Power out is t to the power 1 / rate: 0.25^(1/2) and 0.125^(1/3) both give 0.5. The lambdas fix
// the rate or leave the second argument at its default, so that all curves fit one signature.
const Sample kPoints[] = {
    {"power out 2", [](float t) { return eng::easing::powerOut(t, 2.0f); }, 0.25f, 0.5f},
    {"power out 3", [](float t) { return eng::easing::powerOut(t, 3.0f); }, 0.125f, 0.5f},
    {"power out ends", [](float t) { return eng::easing::powerOut(t, 2.0f); }, 1.0f, 1.0f},
    {"back out starts", eng::easing::backOut, 0.0f, 0.0f},
    {"back out halfway", eng::easing::backOut, 0.5f, 1.0876975f},
    {"back out a quarter", eng::easing::backOut, 0.25f, 0.8174097f},
    {"back out ends", eng::easing::backOut, 1.0f, 1.0f},
    {"elastic out starts", [](float t) { return eng::easing::elasticOut(t); }, 0.0f, 0.0f},
    {"elastic out first swing", [](float t) { return eng::easing::elasticOut(t); }, 0.1f, 1.25f},
    {"elastic out halfway", [](float t) { return eng::easing::elasticOut(t); }, 0.5f, 1.015625f},
    {"elastic out a quarter", [](float t) { return eng::easing::elasticOut(t, 0.3f); }, 0.25f, 0.9116117f},
    {"elastic out ends", [](float t) { return eng::easing::elasticOut(t); }, 1.0f, 1.0f},
};

} // namespace

TEST(Easing, curves_at_known_points)
{
    for (const Sample& p : kPoints) {
        SCOPED_TRACE(p.curve);
        EXPECT_NEAR(p.f(p.t), p.expected, 1e-5f);
    }
}

TEST(Easing, back_out_peaks_at_ten_percent_past_the_end)
{
    float peak = 0.0f;
    // The top lies near t = 0.58; steps of 0.001 come close enough to it for the tolerance.
    for (int i = 0; i <= 1000; ++i)
        peak = std::max(peak, eng::easing::backOut(static_cast<float>(i) / 1000.0f));
    EXPECT_NEAR(peak, 1.1f, 1e-4f);
}
