#pragma once

#include "levels/TTimeDefinition.h"

#include <vector>

// The game times the time-attack mode offers, in menu order: 4, 6 and 8 minutes.
class TimeContainer {
public:
    // The one instance, built on first use and kept until the process ends.
    static TimeContainer* singleton();

    TimeContainer();
    ~TimeContainer();
    TimeContainer(const TimeContainer&) = delete;
    TimeContainer& operator=(const TimeContainer&) = delete;

    // Owned; the menu items keep non-owning pointers to them.
    std::vector<TTimeDefinition*> mDefinitions;
};
