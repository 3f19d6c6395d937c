#pragma once

#include "engine/base/Geometry.h"

namespace eng {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// One finger as the platform reports it: a stable id while the finger is down and its location
// in window pixels, origin top-left.
struct TouchInput {
    int id = 0;
    Point viewLocation;
};

} // namespace eng
