#pragma once

// BlockColors belongs to the game model (model/); it is still found at its old place.
#include "model/BlockColors.h"
