/*
 * Builds a fade from full opacity, whatever the node currently shows.
 */
#include "engine/actions/FadeOut.h"

namespace eng {

FadeOut* FadeOut::create(float durationSec)
{
    FadeOut* action = new FadeOut(durationSec);
    action->autorelease();
    return action;
}

} // namespace eng
