#pragma once

#include "engine/base/Geometry.h"

namespace eng {

// 2D affine transform, column-vector convention:
//   x' = a*x + c*y + tx
//   y' = b*x + d*y + ty
struct AffineTransform {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static constexpr AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y);
    static AffineTransform scale(float sx, float sy);
    // Counter-clockwise by `radians`, as in GL space with y up.
    static AffineTransform rotation(float radians);

    Point apply(const Point& p) const;
    Rect apply(const Rect& r) const; // the axis-aligned bounds of the transformed rectangle
    // `this` applied after `first`: (this * first)(p) == this(first(p)).
    AffineTransform concat(const AffineTransform& first) const;
    AffineTransform inverted() const;
};

} // namespace eng
