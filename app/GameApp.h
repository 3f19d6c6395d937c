#pragma once

// GameApp belongs to the game layer (game/); it is still found at its old place, for the
// layers above the game that include it by this name.
#include "game/GameApp.h"
