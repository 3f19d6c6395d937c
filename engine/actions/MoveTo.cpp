#include "engine/actions/MoveTo.h"

#include "engine/actions/Lerp.h"
#include "engine/nodes/Node.h"

namespace eng {

MoveTo* MoveTo::create(float durationSec, const Point& position)
{
    MoveTo* action = new MoveTo(durationSec, position);
    action->autorelease();
    return action;
}

MoveTo::MoveTo(float durationSec, const Point& position) : FiniteTimeAction(durationSec), mEnd(position) {}

void MoveTo::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    mStart = target->position();
}

void MoveTo::update(float t)
{
    if (Node* node = target())
        node->setPosition(lerp(mStart, mEnd, t));
}

} // namespace eng
