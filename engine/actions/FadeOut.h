#pragma once

#include "engine/actions/FadeTo.h"

namespace eng {

// Opacity from 255 down to 0 whatever it was before.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float durationSec);

private:
    explicit FadeOut(float durationSec) : FadeTo(durationSec, 255, 0) {}
};

} // namespace eng
