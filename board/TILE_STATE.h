#pragma once

// TILE_STATE belongs to the game model (model/); it is still found at its old place.
#include "model/TILE_STATE.h"
