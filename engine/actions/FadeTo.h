#pragma once

#include "engine/actions/FiniteTimeAction.h"

#include <cstdint>

namespace eng {

// Opacity from its value at the start to `opacity`.
class FadeTo : public FiniteTimeAction {
public:
    static FadeTo* create(float durationSec, std::uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    FadeTo(float durationSec, std::uint8_t opacity) : FiniteTimeAction(durationSec), mEnd(opacity) {}

    std::uint8_t mStart = 255;
    std::uint8_t mEnd;
};

} // namespace eng
