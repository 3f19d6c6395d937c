/*
 * Fades a node between two opacities. FadeTo takes its start from the node unless both ends were
 * fixed at construction, which is all that FadeIn and FadeOut add.
 */
#include "engine/actions/FadeActions.h"

#include "engine/actions/Lerp.h"
#include "engine/nodes/Node.h"

namespace eng {

FadeTo* FadeTo::create(float durationSec, std::uint8_t opacity)
{
    return autoreleased(new FadeTo(durationSec, opacity));
}

void FadeTo::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    if (mFromCurrent)
        mStart = target->opacity();
}

void FadeTo::update(float t)
{
    // The fraction is dropped: half-way from 0 to 255 gives 127.
    if (Node* node = target())
        node->setOpacity(lerpByte(mStart, mEnd, t));
}

FadeIn* FadeIn::create(float durationSec)
{
    return autoreleased(new FadeIn(durationSec));
}

FadeOut* FadeOut::create(float durationSec)
{
    return autoreleased(new FadeOut(durationSec));
}

} // namespace eng
