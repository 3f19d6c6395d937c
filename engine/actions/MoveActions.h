#pragma once

// Moves: by an offset from where the node starts (MoveBy), or to a place, as a move by the
// offset fixed when the action starts (MoveTo).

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

// Moves the node from where it is at the start to `position` (parent space): a move by the
// offset between the two, fixed when the action starts.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float durationSec, const Point& position);

    void startWithTarget(Node* target) override;

private:
    MoveTo(float durationSec, const Point& position);

    Point mEnd;
};

} // namespace eng
