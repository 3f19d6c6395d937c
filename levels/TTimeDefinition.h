#pragma once

// One game-time option of the time-attack mode: its length and its menu caption.
struct TTimeDefinition {
    int mSeconds;
    const char* mLabel; // a constant text that lives for the whole run
};
