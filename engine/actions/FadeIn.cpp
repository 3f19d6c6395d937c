#include "engine/actions/FadeIn.h"

#include "engine/actions/Lerp.h"
#include "engine/nodes/Node.h"

namespace eng {

FadeIn* FadeIn::create(float durationSec)
{
    FadeIn* action = new FadeIn(durationSec);
    action->autorelease();
    return action;
}

void FadeIn::update(float t)
{
    if (Node* node = target())
        node->setOpacity(lerpByte(0, 255, t));
}

} // namespace eng
