/*
 * Works out visibility from progress alone and puts back the state saved at start, before the base
 * class clears the target.
 */
#include "engine/actions/Blink.h"

#include "engine/nodes/Node.h"

#include <cmath>

namespace eng {

Blink* Blink::create(float durationSec, unsigned times)
{
    return autoreleased(new Blink(durationSec, times));
}

void Blink::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    mOriginallyVisible = target->isVisible();
}

void Blink::stop()
{
    if (Node* node = target())
        node->setVisible(mOriginallyVisible);
    FiniteTimeAction::stop();
}

void Blink::update(float t)
{
    Node* node = target();
    if (!node || mTimes == 0)
        return;
    if (t >= 1.0f) {
        node->setVisible(mOriginallyVisible);
        return;
    }
    // With two blinks a slice is 0.5: progress 0.6 is 0.1 into it, below 0.25, so hidden; 0.8 is
    // 0.3 into it, so shown.
    const float slice = 1.0f / static_cast<float>(mTimes);
    const float within = std::fmod(t, slice);
    node->setVisible(within >= slice * 0.5f);
}

} // namespace eng
