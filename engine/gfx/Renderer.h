#pragma once

#include <cstddef>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/gfx/BlendFunc.h"

namespace eng {

class FrameBuffer;
class Texture2D;
struct Quad;

// What the node tree draws through. The GLES 1.1 backend implements it; logic tests and the
// director run without one. Geometry is given in node space together with the node-to-world
// transform, so a backend may transform on the CPU (batching) or load the matrix.
//
// Only the frame bracket, solid rectangles and the draw-call count must be implemented; the other
// operations default to drawing nothing, so a recording renderer in a test stays small.
class Renderer {
public:
    virtual ~Renderer() = default;

    // Called by the director around each frame's scene visit.
    virtual void beginFrame() = 0;
    virtual void endFrame() = 0;

    // An untextured rectangle in node space, e.g. a colour layer. `color` is straight alpha.
    virtual void drawSolidRect(const AffineTransform& nodeToWorld, const Rect& rect, const RgbaColor& color) = 0;

    // Draw calls issued during the last finished frame.
    virtual int drawCallsLastFrame() const = 0;

    // `count` quads in node space, all of one texture, in one draw call. A null texture draws the
    // quads in their vertex colours only.
    virtual void drawQuads(const AffineTransform& nodeToWorld, const Texture2D* texture, const Quad* quads,
                           std::size_t count, const BlendFunc& blend)
    {
        (void)nodeToWorld, (void)texture, (void)quads, (void)count, (void)blend;
    }

    // Immediate drawing: a filled convex polygon as a triangle fan, and a line strip through
    // `count` vertices. Vertices are in node space but in pixels (points times the content scale
    // factor), as GL immediate drawing takes them; line width is in pixels. `color` is straight
    // alpha. Both leave the renderer's drawing state as they found it.
    virtual void drawTriangleFan(const AffineTransform& nodeToWorld, const Point* vertices, std::size_t count,
                                 const ColorF& color)
    {
        (void)nodeToWorld, (void)vertices, (void)count, (void)color;
    }
    virtual void drawLineStrip(const AffineTransform& nodeToWorld, const Point* vertices, std::size_t count,
                               const ColorF& color, float widthPixels)
    {
        (void)nodeToWorld, (void)vertices, (void)count, (void)color, (void)widthPixels;
    }

    // Redirects drawing into `target` until the matching endRenderTarget; targets nest. World
    // space inside is the target's own: origin at its bottom-left, one point per point.
    virtual void beginRenderTarget(FrameBuffer& target) { (void)target; }
    virtual void endRenderTarget() {}
    // Clears the current target (the screen outside a render target) to a straight-alpha colour.
    virtual void clear(const ColorF& color) { (void)color; }
};

} // namespace eng
