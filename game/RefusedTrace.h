#pragma once

#include "engine/base/Color.h"
#include "figures/FigureMask.h"

class FiguresContainer;
namespace eng {
class SpriteBatch;
}

// What a player is shown when the game refuses a trace: its tiles flash red before they go, and
// a trace that is the required figure turned over (a mirrored S, Z or L) is named as such, since
// it looks right and is still not the figure.
class RefusedTrace {
public:
    static constexpr float kFlashHoldSeconds = 0.15f;
    static constexpr float kFlashFadeSeconds = 0.25f;
    static const eng::RgbColor kFlashColor;

    // The shape flipped left to right.
    static FigureMask mirrored(const FigureMask& shape);
    // Whether `traced` is not one of the figure's turns but its mirror image is.
    static bool isMirrorImage(const FiguresContainer& figure, const FigureMask& traced);
    // A red copy of every tile sprite in `traced`, added to `flashes` (a batch of the same
    // texture), that holds a moment, fades out and removes itself. `traced` is left as it is.
    static void flash(const eng::SpriteBatch& traced, eng::SpriteBatch& flashes);
};
