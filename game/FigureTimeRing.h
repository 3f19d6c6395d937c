#pragma once

#include "engine/nodes/Node.h"

// The required figure's remaining time as a ring beside the preview: a dim track with a bright
// arc that empties clockwise from the top as the figure's time runs out, drawn in the warning
// colour once the figure is about to change. The arc moves in whole steps, so a frame is drawn
// only when the ring looks different.
class FigureTimeRing : public eng::Node {
public:
    // Autoreleased; null only when the engine cannot make a node. `radius` and `thickness` in
    // points; the ring is centred on the node's position.
    static FigureTimeRing* create(float radius, float thickness);

    // `remaining` is the share of the figure's time left, 0 to 1 (clamped); `warning` draws the
    // arc in the warning colour.
    void show(float remaining, bool warning);

    // The arc's length in steps of a full turn, 0 to kSteps: what is drawn.
    int shownSteps() const { return mSteps; }
    bool showsWarning() const { return mWarning; }

    float radius() const { return mRadius; }
    float thickness() const { return mThickness; }

    void draw(eng::Renderer& renderer, const eng::AffineTransform& nodeToWorld) override;

    static constexpr int kSteps = 90;

private:
    float mRadius = 0.0f;
    float mThickness = 0.0f;
    int mSteps = kSteps;
    bool mWarning = false;
};
