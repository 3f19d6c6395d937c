#pragma once

// Fades: opacity to a value from wherever it starts (FadeTo), or from 0 up (FadeIn) and from 255
// down (FadeOut) whatever it was, so a repeated fade-in / fade-out pulses.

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
    {}

private:
    FadeTo(float durationSec, std::uint8_t opacity) : FiniteTimeAction(durationSec), mEnd(opacity) {}

    std::uint8_t mStart = 255;
    std::uint8_t mEnd;
    bool mFromCurrent = true;
};

// Opacity from 0 up to 255 whatever it was before, so a repeated fade-in / fade-out pulses.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float durationSec);

private:
    explicit FadeIn(float durationSec) : FadeTo(durationSec, 0, 255) {}
};

// Opacity from 255 down to 0 whatever it was before.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float durationSec);

private:
    explicit FadeOut(float durationSec) : FadeTo(durationSec, 255, 0) {}
};

} // namespace eng
