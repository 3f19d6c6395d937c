/*
 * Moves a node by an offset from the position captured at each start, so a restarted move goes on
 * from where the node is.
 */
#include "engine/actions/MoveBy.h"

#include "engine/nodes/Node.h"

namespace eng {

MoveBy* MoveBy::create(float durationSec, const Point& delta)
{
    MoveBy* action = new MoveBy(durationSec, delta);
    action->autorelease();
    return action;
}

MoveBy::MoveBy(float durationSec, const Point& delta) : FiniteTimeAction(durationSec), mDelta(delta) {}

void MoveBy::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    mStart = target->position();
}

void MoveBy::update(float t)
{
    // Progress above 1 from an ease carries the node beyond the offset.
    if (Node* node = target())
        node->setPosition(mStart + mDelta * t);
}

} // namespace eng
