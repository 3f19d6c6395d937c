#pragma once

#include "engine/nodes/Layer.h"

namespace eng {
class Sprite;
}

// The base of every menu screen and of the game summary: the set's full-screen picture behind
// the screen.
class MenuBackground : public eng::Layer {
public:
    // Adds the background picture; always true. Screens call it first, so the picture is their
    // first child.
    bool setupBackground();
    // The set's splash picture centred on the window and stretched to cover it along each axis
    // (never shrunk); always true.
    bool createBackgroundSprite();

    // A sprite of `picture` centred on the window, scaled up on each axis to cover it (a smaller
    // picture is cropped by the window edges rather than shrunk). Null when the picture is missing.
    static eng::Sprite* coverWindowSprite(const char* picture);
};
