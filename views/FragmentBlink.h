#pragma once

#include "engine/base/Color.h"

namespace eng {
class Sprite;
}

// How an old fragment's tile shows that it will soon be swept away: it blinks between white and
// its colour until it goes. Shared by the board (a restored grid), the filling (the line ages a
// fragment) and the game scene, so none of them reaches into another for it.
class FragmentBlink {
public:
    // A fragment's tile changes colour over this long, when it ages and each half of a blink.
    static constexpr float kTintSeconds = 0.25f;

    // Starts the blink; a sprite already blinking starts again (one blink per sprite).
    static void start(eng::Sprite& sprite, const eng::RgbColor& baseColor);
};
