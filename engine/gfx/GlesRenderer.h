#pragma once

// GlesRenderer: the Renderer on OpenGL ES 1.1 (fixed function, client-side vertex arrays).
// Implements: 2D orthographic projection with the origin at the bottom-left, clearing, blending
// for premultiplied alpha with per-draw blend functions, textured and coloured quads (one draw
// call per drawQuads, however many quads), solid rectangles, triangle fans and line strips that
// restore the state they change, render targets (GL_OES_framebuffer_object) that nest and work
// inside or outside a frame, draw calls counted per frame, frames that end flushed (so work never
// piles up where nothing swaps), and frame read-back (pixels, PNG).
// Does not implement: depth, scissor, shaders, buffer swaps (the host swaps its surface after
// the director's frame, so a read-back between the two sees the finished frame).
// Depends on: a current GLES 1.1 context, FrameBuffer, Texture2D, Image.

#include <cstdint>
#include <string>
#include <vector>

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
    // So far in the frame being drawn (or since the last frame ended).
    int drawCallsThisFrame() const { return mDrawCalls; }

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
    };

    void applyTarget(const Target& target);
    void loadModelView(const AffineTransform& nodeToWorld, float scale);
    void ensureIndices(std::size_t quadCount);
    void setBlend(const BlendFunc& blend);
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
    BlendFunc mBlend;
    int mDrawCalls = 0;
    int mDrawCallsLastFrame = 0;
    bool mWarnedNoTargets = false; // said once, not every frame
};

} // namespace eng
