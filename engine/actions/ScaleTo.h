#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace eng {

// Scales the node from its scale at the start to the given one.
class ScaleTo : public FiniteTimeAction {
public:
    static ScaleTo* create(float durationSec, float scale);
    static ScaleTo* create(float durationSec, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    ScaleTo(float durationSec, float scaleX, float scaleY);

    float mStartX = 1.0f;
    float mStartY = 1.0f;
    float mEndX;
    float mEndY;
};

} // namespace eng
