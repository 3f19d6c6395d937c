#include "engine/actions/DelayTime.h"

namespace eng {

DelayTime* DelayTime::create(float durationSec)
{
    DelayTime* action = new DelayTime(durationSec);
    action->autorelease();
    return action;
}

} // namespace eng
