#pragma once

#include "levels/LevelsLoader.h"

#include <vector>

// The thirteen levels in play order. Built once per run; the first two levels get their larger
// maps on screens with a diagonal of 6.5 inches or more, chosen when the catalogue is built.
class LevelsContainer {
public:
    // The one catalogue, created with new on first use and kept until the process ends. It and
    // the default constructor read the display diagonal that start-up publishes, so they are
    // defined with start-up (app/DeviceLevels.cpp); the catalogue itself takes the screen class.
    static LevelsContainer* singleton();
    static LevelsContainer* pLevelsContainerSingleton;

    // Screens below 6.5 inches, and screens whose diagonal is unknown (-1), are small.
    static bool isLargeScreen(float diagonalInches);

    // Builds the levels for the screen class of TESSARI_GLOBAL_DISPLAY_DIAGONAL.
    LevelsContainer();
    // Builds them for one screen class: what a saved game of the other class is compared with.
    explicit LevelsContainer(bool largeScreen);
    ~LevelsContainer();
    LevelsContainer(const LevelsContainer&) = delete;
    LevelsContainer& operator=(const LevelsContainer&) = delete;

    // The level at position `index` (its mId), or null outside the catalogue.
    LevelsLoader* level(int index) const;
    // The level after `current`, or null for the last level and for null.
    LevelsLoader* nextLevel(const LevelsLoader* current) const;

    // Owned, in mId order.
    std::vector<LevelsLoader*> mLevels;
};
