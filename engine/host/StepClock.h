#pragma once

// StepClock: the real time between a host's frames turned into whole simulation steps of 1/60 s.
// Every host advances the game by the same steps whatever its frame rate, so a game on a slow
// phone, in a 144 Hz window and in its headless replay is one game, and a recording that counts
// steps replays exactly.
// Implements: an accumulator of real seconds paying out whole steps, started half a step in so
// that frames at the step rate with a little timer jitter still get one step each (not 0 then 2);
// catch-up bounded to kMaxStepsPerFrame, the rest of a longer stall dropped; the time to the next
// step, for hosts that wait for it.
// Pure arithmetic on seconds: the host feeds it its clock, tests feed it numbers.

namespace eng {

class StepClock {
public:
    static constexpr double kStepSeconds = 1.0 / 60.0;
    // A frame pays out at most this many steps: a frame of up to 1/10 s (a busy machine's slow
    // frame) is caught up in full, and a step costs little beside a drawing. A longer stall (a
    // debugger, a swapped-out process, a phone call on top) is dropped rather than replayed:
    // running many steps in one frame makes that frame slower still, so a machine that falls
    // behind would fall further behind with every frame, and the game would race through the
    // missed seconds where the player could not follow.
    static constexpr int kMaxStepsPerFrame = 6;

    // `realSeconds` since the previous frame (negative or not a number counts as none); the steps
    // to run now.
    int advance(double realSeconds);
    // Real seconds until the next step falls due (0 when one is due already).
    double secondsToNextStep() const;
    // The time of stalls that was dropped rather than stepped.
    double droppedSeconds() const { return mDropped; }
    // Forgets the time owed (after the game was in the background: that time is not played).
    void restart() { mOwed = kStepSeconds / 2.0; }

private:
    double mOwed = kStepSeconds / 2.0;
    double mDropped = 0.0;
};

} // namespace eng
