#pragma once

// What the score board's two clocks report to the game scene.
class IOnScoreBoardCallback {
public:
    // The countdown of time attack or hunger reached 0 (reported once per countdown).
    virtual void onGameTimeElapsed() = 0;
    // The current figure has been shown for more than 45 s; reported every frame until a new
    // figure is set.
    virtual void onNextFigureTimeout() = 0;
};
