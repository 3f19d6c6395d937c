#pragma once

#include "engine/actions/FiniteTimeAction.h"
#include "engine/base/Color.h"

namespace eng {

// Colour from its value at the start to `color`, channel by channel.
class TintTo : public FiniteTimeAction {
public:
    static TintTo* create(float durationSec, const RgbColor& color);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    TintTo(float durationSec, const RgbColor& color) : FiniteTimeAction(durationSec), mEnd(color) {}

    RgbColor mStart;
    RgbColor mEnd;
};

} // namespace eng
