#pragma once

// The standard easing curves as pure functions of progress t in [0, 1]; each maps 0 to 0 and
// 1 to 1.

namespace eng {
namespace easing {

float powerOut(float t, float rate); // t^(1/rate): fast start, slow end
float backOut(float t); // overshoots by the usual 1.70158 and settles
float elasticOut(float t, float period = 0.3f);

} // namespace easing
} // namespace eng
