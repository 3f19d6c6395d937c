#pragma once

// A random player of every screen: each call gives the next driver script line, chosen from what
// is on stage now (the menu items shown, the board of a game) with a seeded random sequence, so
// a seed always plays the same run. It taps visible items (by text, or by a finger on them),
// traces on and off the board, puts down, moves and lifts sets of one to three fingers (anywhere
// on the window, its edges and beyond), pans, presses back and menu, leaves for the background
// and comes back, starts games of any level and mode directly, lets the autoplayer play a while,
// and lets time pass.

#include <map>
#include <random>
#include <set>
#include <string>

#include "engine/base/Geometry.h"

namespace soak {

class SoakPlayer {
public:
    SoakPlayer(unsigned long long seed, int width, int height);

    std::string next();
    // The application ended (back on the main menu): what it had down is gone.
    void forgetFingers();

private:
    std::string menuTap();
    std::string trace();
    std::string fingers();
    std::string lifecycle();
    std::string game();
    eng::Point anywhere();
    int chance(int outOf);
    int between(int low, int high);

    std::mt19937_64 mRandom;
    int mWidth;
    int mHeight;
    bool mInBackground = false;
    std::map<int, eng::Point> mDown; // the soak's own fingers, by id
};

} // namespace soak
