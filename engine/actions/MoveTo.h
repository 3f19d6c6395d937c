#pragma once

#include "engine/actions/FiniteTimeAction.h"
#include "engine/base/Geometry.h"

namespace eng {

// Moves the node from where it is at the start to `position` (parent space).
class MoveTo : public FiniteTimeAction {
public:
    static MoveTo* create(float durationSec, const Point& position);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    MoveTo(float durationSec, const Point& position);

    Point mStart;
    Point mEnd;
};

} // namespace eng
