#include "engine/actions/FadeOut.h"

#include "engine/actions/Lerp.h"
#include "engine/nodes/Node.h"

namespace eng {

FadeOut* FadeOut::create(float durationSec)
{
    FadeOut* action = new FadeOut(durationSec);
    action->autorelease();
    return action;
}

void FadeOut::update(float t)
{
    if (Node* node = target())
        node->setOpacity(lerpByte(255, 0, t));
}

} // namespace eng
