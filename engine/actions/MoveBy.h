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

protected:
    MoveBy(float durationSec, const Point& delta);

    const Point& startPosition() const { return mStart; }
    // For moves whose offset is only known once the node's start is.
    void setDelta(const Point& delta) { mDelta = delta; }

private:
    Point mStart;
    Point mDelta;
};

} // namespace eng
