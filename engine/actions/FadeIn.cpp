/*
 * Builds a fade whose two ends ignore the node's current opacity.
 */
#include "engine/actions/FadeIn.h"

namespace eng {

FadeIn* FadeIn::create(float durationSec)
{
    FadeIn* action = new FadeIn(durationSec);
    action->autorelease();
    return action;
}

} // namespace eng
