#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace eng {

// Multiplies the node's scale at the start by the given factors.
class ScaleBy : public FiniteTimeAction {
public:
    static ScaleBy* create(float durationSec, float factor);
    static ScaleBy* create(float durationSec, float factorX, float factorY);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    ScaleBy(float durationSec, float factorX, float factorY);

    float mFactorX;
    float mFactorY;
    float mStartX = 1.0f;
    float mStartY = 1.0f;
};

} // namespace eng
