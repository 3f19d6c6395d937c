#pragma once

// The pace of a running game: how fast the walking line sweeps and how long a filling takes to
// fill up. A game starts at its level's pace and speeds up with every cleared board; the level
// catalogue keeps the pace it was loaded with.
struct GamePace {
    float lineSpeed = 0.0f; // tiles per second
    float fillTime = 0.0f; // seconds per tile of a filling's height
};
