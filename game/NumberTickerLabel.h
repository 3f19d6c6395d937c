#pragma once

// NumberTickerLabel is shared by the views (views/); it is still found at its old place.
#include "views/NumberTickerLabel.h"
