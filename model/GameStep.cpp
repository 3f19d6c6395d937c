#include "model/GameStep.h"

GameStep::Events GameStep::advance(GameClock& clock, FillingModel& filling, float& playTime, float dtSeconds)
{
    Events events;
    events.clock = clock.advanceClock(dtSeconds, playTime);
    events.filling = filling.advance(dtSeconds);
    return events;
}
