/*
 * Interpolates a node's two scale factors from the values read in startWithTarget to the stored
 * end values, so update relies on a start call having come first.
 */
#include "engine/actions/ScaleTo.h"

#include "engine/actions/Lerp.h"
#include "engine/nodes/Node.h"

namespace eng {

ScaleTo* ScaleTo::create(float durationSec, float scale)
{
    return create(durationSec, scale, scale);
}

ScaleTo* ScaleTo::create(float durationSec, float scaleX, float scaleY)
{
    ScaleTo* action = new ScaleTo(durationSec, scaleX, scaleY);
    action->autorelease();
    return action;
}

ScaleTo::ScaleTo(float durationSec, float scaleX, float scaleY)
    : FiniteTimeAction(durationSec), mEndX(scaleX), mEndY(scaleY)
{
}

void ScaleTo::setEndScale(float scaleX, float scaleY)
{
    mEndX = scaleX;
    mEndY = scaleY;
}

void ScaleTo::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    // Read here and not at creation, so that changes made to the node before the start, such as by
    // an earlier part of a sequence, count.
    mStartX = target->scaleX();
    mStartY = target->scaleY();
}

void ScaleTo::update(float t)
{
    if (Node* node = target())
        node->setScale(lerp(mStartX, mEndX, t), lerp(mStartY, mEndY, t));
}

} // namespace eng
