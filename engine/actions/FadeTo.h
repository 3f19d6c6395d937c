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

protected:
    // A fade between two fixed opacities, whatever the node's was at the start.
    FadeTo(float durationSec, std::uint8_t from, std::uint8_t to)
        : FiniteTimeAction(durationSec), mStart(from), mEnd(to), mFromCurrent(false)
    {
    }

private:
    FadeTo(float durationSec, std::uint8_t opacity) : FiniteTimeAction(durationSec), mEnd(opacity) {}

    std::uint8_t mStart = 255;
    std::uint8_t mEnd;
    bool mFromCurrent = true;
};

} // namespace eng
