#pragma once

#include "engine/base/Geometry.h"

#include <cstdint>

namespace eng {

// Straight-line interpolation for the interval actions; t may overshoot [0, 1] under an ease.
inline float lerp(float from, float to, float t)
{
    return from + (to - from) * t;
}

inline Point lerp(const Point& from, const Point& to, float t)
{
    return {lerp(from.x, to.x, t), lerp(from.y, to.y, t)};
}

// A colour channel or opacity: clamped to a byte, then truncated as the GL byte channels are.
inline std::uint8_t lerpByte(std::uint8_t from, std::uint8_t to, float t)
{
    const float v = lerp(static_cast<float>(from), static_cast<float>(to), t);
    if (!(v > 0.0f))
        return 0;
    if (v >= 255.0f)
        return 255;
    return static_cast<std::uint8_t>(v);
}

} // namespace eng
