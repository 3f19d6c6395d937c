/*
 * Turns a destination into an offset and leaves the moving to the base.
 */
#include "engine/actions/MoveTo.h"

namespace eng {

MoveTo* MoveTo::create(float durationSec, const Point& position)
{
    MoveTo* action = new MoveTo(durationSec, position);
    action->autorelease();
    return action;
}

MoveTo::MoveTo(float durationSec, const Point& position) : MoveBy(durationSec, Point()), mEnd(position) {}

void MoveTo::startWithTarget(Node* target)
{
    // Must run first, as it captures the start: from x = 10 to 30 the offset is 20.
    MoveBy::startWithTarget(target);
    setDelta(mEnd - startPosition());
}

} // namespace eng
