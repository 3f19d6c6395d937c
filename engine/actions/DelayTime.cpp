/*
 * Builds a pause whose whole effect is its duration running out.
 */
#include "engine/actions/DelayTime.h"

namespace eng {

DelayTime* DelayTime::create(float durationSec)
{
    return autoreleased(new DelayTime(durationSec));
}

} // namespace eng
