#pragma once

// Scales: to a scale from the node's at the start (ScaleTo), or by factors of it, as a scale to
// the product fixed when the action starts (ScaleBy).

#include "engine/actions/FiniteTimeAction.h"

namespace eng {

// Scales the node from its scale at the start to the given one.
class ScaleTo : public FiniteTimeAction {
public:
    static ScaleTo* create(float durationSec, float scale);
    static ScaleTo* create(float durationSec, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo(float durationSec, float scaleX, float scaleY);

    float startScaleX() const { return mStartX; }
    float startScaleY() const { return mStartY; }
    // For scales whose end is only known once the node's start is.
    void setEndScale(float scaleX, float scaleY);

private:
    float mStartX = 1.0f;
    float mStartY = 1.0f;
    float mEndX;
    float mEndY;
};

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
