/*
 * Moves a node along a straight line from the position it has when the action starts. MoveTo
 * reuses MoveBy's update() by turning its destination into an offset at start.
 */
#include "engine/actions/MoveActions.h"

#include "engine/nodes/Node.h"

namespace eng {

MoveBy* MoveBy::create(float durationSec, const Point& delta)
{
    return autoreleased(new MoveBy(durationSec, delta));
}

MoveBy::MoveBy(float durationSec, const Point& delta) : FiniteTimeAction(durationSec), mDelta(delta) {}

void MoveBy::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    mStart = target->position();
}

void MoveBy::update(float t)
{
    // Set from the start position rather than added to the current one, so rounding does not build
    // up and other moves made meanwhile are overwritten.
    if (Node* node = target())
        node->setPosition(mStart + mDelta * t);
}

MoveTo* MoveTo::create(float durationSec, const Point& position)
{
    return autoreleased(new MoveTo(durationSec, position));
}

MoveTo::MoveTo(float durationSec, const Point& position) : MoveBy(durationSec, Point()), mEnd(position) {}

void MoveTo::startWithTarget(Node* target)
{
    MoveBy::startWithTarget(target);
    setDelta(mEnd - startPosition());
}

} // namespace eng
