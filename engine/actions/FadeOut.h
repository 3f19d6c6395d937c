#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace eng {

// Opacity from 255 down to 0 whatever it was before.
class FadeOut : public FiniteTimeAction {
public:
    static FadeOut* create(float durationSec);

    void update(float t) override;

private:
    explicit FadeOut(float durationSec) : FiniteTimeAction(durationSec) {}
};

} // namespace eng
