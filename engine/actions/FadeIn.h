#pragma once

#include "engine/actions/FadeTo.h"

namespace eng {

// Opacity from 0 up to 255 whatever it was before, so a repeated fade-in / fade-out pulses.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float durationSec);

private:
    explicit FadeIn(float durationSec) : FadeTo(durationSec, 0, 255) {}
};

} // namespace eng
