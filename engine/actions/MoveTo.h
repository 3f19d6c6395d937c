#pragma once

#include "engine/actions/MoveBy.h"

namespace eng {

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
