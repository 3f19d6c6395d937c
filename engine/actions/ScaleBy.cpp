#include "engine/actions/ScaleBy.h"

#include "engine/actions/Lerp.h"
#include "engine/nodes/Node.h"

namespace eng {

ScaleBy* ScaleBy::create(float durationSec, float factor)
{
    return create(durationSec, factor, factor);
}

ScaleBy* ScaleBy::create(float durationSec, float factorX, float factorY)
{
    ScaleBy* action = new ScaleBy(durationSec, factorX, factorY);
    action->autorelease();
    return action;
}

ScaleBy::ScaleBy(float durationSec, float factorX, float factorY)
    : FiniteTimeAction(durationSec), mFactorX(factorX), mFactorY(factorY)
{
}

void ScaleBy::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    mStartX = target->scaleX();
    mStartY = target->scaleY();
}

void ScaleBy::update(float t)
{
    if (Node* node = target())
        node->setScale(lerp(mStartX, mStartX * mFactorX, t), lerp(mStartY, mStartY * mFactorY, t));
}

} // namespace eng
