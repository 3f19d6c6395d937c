#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace eng {

// Opacity from 0 up to 255 whatever it was before, so a repeated fade-in / fade-out pulses.
class FadeIn : public FiniteTimeAction {
public:
    static FadeIn* create(float durationSec);

    void update(float t) override;

private:
    explicit FadeIn(float durationSec) : FiniteTimeAction(durationSec) {}
};

} // namespace eng
