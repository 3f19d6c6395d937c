#pragma once

// my_shared_ptr belongs to the game model (model/); it is still found at its old place.
#include "model/my_shared_ptr.h"
