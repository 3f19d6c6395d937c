#pragma once

#include "engine/actions/ScaleTo.h"

namespace eng {

// Multiplies the node's scale at the start by the given factors: a scale to the product, fixed
// when the action starts.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float durationSec, float factor);
    static ScaleBy* create(float durationSec, float factorX, float factorY);

    void startWithTarget(Node* target) override;

private:
    ScaleBy(float durationSec, float factorX, float factorY);

    float mFactorX;
    float mFactorY;
};

} // namespace eng
