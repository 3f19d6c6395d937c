#pragma once

// State of one board cell. The numbers are fixed: level maps and saved dumps rely on them.
enum TILE_STATE {
    TILE_NONE = 0, // outside the level's outline
    TILE_FREE = 1, // playable and empty: the finger may trace here
    TILE_BLOCK = 2, // occupied by a block of an accepted figure
};
