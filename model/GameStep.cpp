/*
 * Moves the clocks before the fillings and gathers both sets of events.
 */
#include "model/GameStep.h"

void GameStep::advance(GameClock& clock, FillingModel& filling, float& playTime, float dtSeconds, Events& events)
{
    events.clock = clock.advanceClock(dtSeconds, playTime);
    filling.advance(dtSeconds, events.filling);
}
