#pragma once

// GlesRenderer: the Renderer on OpenGL ES 1.1 (fixed function, client-side vertex arrays).
// Implements: 2D orthographic projection with the origin at the bottom-left, clearing, blending
// for premultiplied alpha with per-draw blend functions, textured and coloured quads (one draw
// call per drawQuads, however many quads; small draws of the same texture and blend in a row,
// such as labels of one font page, are moved to world space on the CPU and merged into one
// call), blending skipped for opaque pictures at full alpha (the same pixels, less fill work),
// nearest sampling for draws that put each texel on exactly one pixel and the frame's clear left
// out under an opaque picture covering the whole screen (both the same pixels for less work),
// GL state set only when it changes (texture, blend, matrix, arrays, target, clear
// colour), solid rectangles, triangle fans and line strips that restore the state they change, render targets
// (GL_OES_framebuffer_object) that nest and work inside or outside a frame, draw calls counted per frame, frames that
// end flushed (so work never piles up where nothing swaps), and frame read-back (pixels, PNG). Does not implement:
// depth, scissor, shaders, buffer swaps (the host swaps its surface after the director's frame, so a read-back between
// the two sees the finished frame). Depends on: a current GLES 1.1 context, GlContext (to learn of state changed
// elsewhere), FrameBuffer, Texture2D, Image.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/gfx/Quad.h"
#include "engine/gfx/Renderer.h"

namespace eng {

class Image;

class GlesRenderer : public Renderer {
public:
    // Size of the screen's drawable in pixels.
    GlesRenderer(int pixelWidth, int pixelHeight);

    void setViewportSize(int pixelWidth, int pixelHeight);
    int pixelWidth() const { return mScreenWidth; }
    int pixelHeight() const { return mScreenHeight; }
    // Points per pixel ratio of world space: the projection spans pixels / factor points.
    void setContentScaleFactor(float factor);
    float contentScaleFactor() const { return mContentScale; }
    // The colour each frame starts from (straight alpha).
    void setClearColor(const ColorF& color) { mClearColor = color; }

    void beginFrame() override;
    void endFrame() override;
    void drawSolidRect(const AffineTransform& nodeToWorld, const Rect& rect, const RgbaColor& color) override;
    int drawCallsLastFrame() const override { return mDrawCallsLastFrame; }
    // So far in the frame being drawn (or since the last frame ended), queued quads included.
    int drawCallsThisFrame() const { return mDrawCalls + (mQueued.empty() ? 0 : 1); }

    void drawQuads(const AffineTransform& nodeToWorld, const Texture2D* texture, const Quad* quads, std::size_t count,
                   const BlendFunc& blend) override;
    void drawTriangleFan(const AffineTransform& nodeToWorld, const Point* vertices, std::size_t count,
                         const ColorF& color) override;
    void drawLineStrip(const AffineTransform& nodeToWorld, const Point* vertices, std::size_t count,
                       const ColorF& color, float widthPixels) override;
    void beginRenderTarget(FrameBuffer& target) override;
    void endRenderTarget() override;
    void clear(const ColorF& color) override;

    // Re-establishes the GL state this renderer relies on, e.g. after a new context.
    void resetState();
    // Blocks until the GPU has carried out everything submitted so far (benchmarks time it).
    void finish();

    // The screen's pixels as they are now (row 0 at the top, alpha as GL holds it).
    Image readPixels() const;
    // The screen as an opaque PNG. False with a stderr line naming the file when it cannot be written.
    bool saveScreenshot(const std::string& fullPath) const;
    // The same, quiet: false with the reason in `error`.
    bool saveScreenshot(const std::string& fullPath, std::string& error) const;
    // One pixel of the current target in GL coordinates (origin bottom-left).
    RgbaColor probePixel(int x, int y) const;

private:
    struct Target {
        unsigned framebuffer;
        int pixelWidth;
        int pixelHeight;
        bool operator==(const Target& o) const
        {
            return framebuffer == o.framebuffer && pixelWidth == o.pixelWidth && pixelHeight == o.pixelHeight;
        }
    };

    // What GL holds, as far as this renderer has set it, so a call that would change nothing is
    // skipped. Forgotten when GlContext says state changed elsewhere, and on resetState.
    struct GlState {
        bool known = false;
        unsigned changesSeen = 0; // GlContext::stateChanges() when last made known
        bool textureKnown = false;
        unsigned texture = 0; // bound to GL_TEXTURE_2D
        bool texturing = true; // GL_TEXTURE_2D enabled
        bool blending = true; // GL_BLEND enabled
        BlendFunc blend;
        const Quad* arrays = nullptr; // where the vertex, colour and texture pointers point
        bool modelViewKnown = false;
        float modelView[6] = {}; // a, b, c, d, tx, ty, the scale applied
        bool targetKnown = false;
        Target target{0, 0, 0};
        float targetScale = 1.0f;
        bool clearKnown = false;
        ColorF clear{0.0f, 0.0f, 0.0f, 0.0f};
    };

    // Sets GL's state afresh when something else may have changed it.
    void syncState();
    void applyTarget(const Target& target);
    void setModelView(const AffineTransform& nodeToWorld, float scale);
    void ensureIndices(std::size_t quadCount);
    // `opaque`: the quads cover what lies below, and blending is switched off for them.
    void setBlend(const BlendFunc& blend, bool opaque);
    void setTexture(bool textured, unsigned name);
    // Quads straight to GL, in as few calls as the 16-bit indices allow; null `texture` for
    // vertex colours alone.
    void drawArrays(const AffineTransform& nodeToWorld, const Texture2D* texture, const Quad* quads, std::size_t count,
                    const BlendFunc& blend, bool opaque);
    // The frame's clear waits for the first drawing: skipped when that is opaque and covers
    // the whole screen. Everything else that reaches GL clears first.
    void clearIfPending();
    void clearIfPendingForRead() const;
    // glClear of the current target, nothing queued or pending looked at.
    void clearTarget(const ColorF& color);
    // Draws the quads queued for merging. Anything that draws otherwise, changes the target or
    // reads pixels calls it first, so the order on screen stays the order of the calls.
    void flushQueued();
    void flushQueuedForRead() const;
    // One flat-coloured GL primitive (`mode`) from the vertex array; the textured-quad state is
    // restored afterwards.
    void drawUntextured(const AffineTransform& nodeToWorld, unsigned mode, const Point* vertices, std::size_t count,
                        const ColorF& color);

    int mScreenWidth;
    int mScreenHeight;
    float mContentScale = 1.0f;
    ColorF mClearColor{0.0f, 0.0f, 0.0f, 1.0f};
    unsigned mScreenFramebuffer = 0;
    std::vector<Target> mTargets;
    std::vector<std::uint16_t> mIndices;
    GlState mGl;
    // Small draws of one texture and blend in a row, in world space, waiting to go out as one
    // draw call: the labels of one font page become one call.
    std::vector<Quad> mQueued;
    const Texture2D* mQueuedTexture = nullptr;
    BlendFunc mQueuedBlend;
    bool mQueuedOpaque = true;
    bool mClearPending = false;
    int mDrawCalls = 0;
    int mDrawCallsLastFrame = 0;
    bool mWarnedNoTargets = false; // said once, not every frame
};

} // namespace eng
