#include "game/FigureTimeRing.h"

#include "engine/director/Director.h"
#include "engine/gfx/Renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The track is the panel's dark plate, the arc its light rim; the warning is the warm orange of
// the tutorial's ring.
const eng::ColorF kTrackColor{0.16f, 0.25f, 0.40f, 1.0f};
const eng::ColorF kArcColor{0.47f, 0.85f, 1.0f, 1.0f};
const eng::ColorF kWarningColor{1.0f, 0.62f, 0.22f, 1.0f};
// While it warns the whole ring glows dimly warm, so the warning shows when little arc is left.
const eng::ColorF kWarningTrackColor{0.45f, 0.24f, 0.08f, 1.0f};

} // namespace

FigureTimeRing* FigureTimeRing::create(float radius, float thickness)
{
    FigureTimeRing* ring = eng::create<FigureTimeRing>();
    if (ring) {
        ring->mRadius = radius;
        ring->mThickness = thickness;
        ring->setContentSize(eng::Size(2 * radius, 2 * radius));
        ring->setAnchorPoint(eng::Point(0.5f, 0.5f));
    }
    return ring;
}

void FigureTimeRing::show(float remaining, bool warning)
{
    const float share = std::clamp(remaining, 0.0f, 1.0f);
    const int steps = static_cast<int>(std::ceil(share * kSteps - 1e-4f));
    if (steps == mSteps && warning == mWarning)
        return;
    mSteps = steps;
    mWarning = warning;
    markChanged();
}

void FigureTimeRing::draw(eng::Renderer& renderer, const eng::AffineTransform& nodeToWorld)
{
    // Immediate drawing takes pixels; the node's origin is its bottom-left corner.
    const float cs = eng::Director::shared().contentScaleFactor();
    const float r = cs * mRadius;
    const float centre = r;
    const auto arc = [&](int steps, const eng::ColorF& color) {
        if (steps <= 0)
            return;
        std::vector<eng::Point> points;
        points.reserve(static_cast<std::size_t>(steps) + 1);
        // From the top, clockwise: the part still left ends where the time runs out.
        for (int i = 0; i <= steps; ++i) {
            const float angle = 6.2831853f * static_cast<float>(i) / kSteps;
            points.emplace_back(centre + r * std::sin(angle), centre + r * std::cos(angle));
        }
        renderer.drawLineStrip(nodeToWorld, points.data(), points.size(), color, cs * mThickness);
    };
    arc(kSteps, mWarning ? kWarningTrackColor : kTrackColor);
    arc(mSteps, mWarning ? kWarningColor : kArcColor);
}
