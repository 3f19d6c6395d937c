/*
 * Advances the game timer and the age of the current figure by the same step length, and returns
 * what became due so that the caller can act on it.
 */
#include "model/GameClock.h"

#include <algorithm>

#include "model/RulesTuning.h"

void GameClock::startClock(int gameType, float seconds)
{
    mTimeLeft = seconds;
    mGameType = gameType;
    mFigureTime = 0.0f;
    mTimerRunning = true;
    mBlinking = false;
}

void GameClock::restartFigureTime()
{
    mFigureTime = 0.0f;
    mBlinking = false;
}

GameClock::Events GameClock::advanceClock(float dtSeconds, float& playTime)
{
    Events events;
    const bool countdown = countsDown();
    if (countdown && !mTimerRunning)
        return events; // the game is over: nothing more is played, so nothing more is counted
    if (countdown) {
        // The time before the subtraction is kept because it is the played part of the final step:
        // with 0.02 s left and a step of 0.05 s, play time grows by 0.02 s.
        const float left = mTimeLeft;
        mTimeLeft -= dtSeconds;
        if (mTimeLeft <= 0.0f) {
            // The game ends inside this step: it played the time that was left.
            mTimerRunning = false;
            mTimeLeft = 0.0f;
            playTime += std::max(left, 0.0f);
            events.timeElapsed = true;
            return events;
        }
    } else if (mGameType == kZen) {
        mTimeLeft += dtSeconds;
    }
    advanceFigureTime(dtSeconds, events);
    playTime += dtSeconds;
    return events;
}

void GameClock::advanceFigureTime(float dtSeconds, Events& events)
{
    mFigureTime += dtSeconds;
    // One step that passes both limits reports only the blink; the timeout follows on the next
    // step. The flag holds the blink to one event until the figure's time restarts.
    if (mFigureTime > RulesTuning::kFigureBlinkSeconds && !mBlinking) {
        mBlinking = true;
        events.startedBlinking = true;
    } else if (mFigureTime > RulesTuning::kFigureTimeoutSeconds) {
        events.figureTimedOut = true;
    }
}
