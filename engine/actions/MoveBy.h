#pragma once

#include "engine/actions/FiniteTimeAction.h"
#include "engine/base/Geometry.h"

namespace eng {

// Moves the node by `delta` from where it is at the start.
class MoveBy : public FiniteTimeAction {
public:
    static MoveBy* create(float durationSec, const Point& delta);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    MoveBy(float durationSec, const Point& delta);

    Point mStart;
    Point mDelta;
};

} // namespace eng
