#pragma once

// The two clocks of a game as the rules see them: the game timer (down in time attack and
// hunger, up in zen) and the figure timeout, with the game's play time they add to. The score
// board (ScoreBoard) derives from it and shows them.
class GameClock {
public:
    // The game modes, numbered as GameContainer::GAME_TYPE (the saved keys use the numbers).
    static constexpr int kTimeAttack = 1;
    static constexpr int kZen = 2;
    static constexpr int kHunger = 3;

    // What one step of the clocks did.
    struct Events {
        bool timeElapsed = false; // the countdown reached 0: the game is over
        bool startedBlinking = false; // the figure has been shown for 42 s
        bool figureTimedOut = false; // and for 45 s: a new figure is due (every step until one is set)
    };

    // Starts the game timer at `seconds` for the mode (zen counts up from it) and restarts the
    // figure timeout.
    void startClock(int gameType, float seconds);
    // A new figure: its time starts from 0.
    void restartFigureTime();
    // Advances both clocks and the play time by dtSeconds; once a countdown has ended nothing
    // more is counted. A countdown that ends inside the step adds only the time that was left.
    Events advanceClock(float dtSeconds, float& playTime);
    // The figure timeout alone: blinking after 42 s, timed out after 45 s.
    void advanceFigureTime(float dtSeconds, Events& events);
    bool countsDown() const { return mGameType == kTimeAttack || mGameType == kHunger; }

    float mTimeLeft = 0.0f;
    bool mTimerRunning = true;
    int mGameType = 0;
    float mFigureTime = 0.0f;
    bool mBlinking = false;
};
