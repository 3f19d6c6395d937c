#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace eng {

// What the node tree draws through. The GLES 1.1 backend implements it; logic tests and the
// director run without one. Geometry is given in node space together with the node-to-world
// transform, so a backend may transform on the CPU (batching) or load the matrix.
class Renderer {
public:
    virtual ~Renderer() = default;

    // Called by the director around each frame's scene visit.
    virtual void beginFrame() = 0;
    virtual void endFrame() = 0;

    // An untextured rectangle in node space, e.g. a colour layer.
    virtual void drawSolidRect(const AffineTransform& nodeToWorld, const Rect& rect, const RgbaColor& color) = 0;

    // Draw calls issued during the last finished frame.
    virtual int drawCallsLastFrame() const = 0;
};

} // namespace eng
