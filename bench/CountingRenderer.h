#pragma once

// A renderer that draws nothing and only counts draw calls, so a benchmark can time the node
// tree's own share of a frame with the GL driver's time left out.

#include <benchmark/benchmark.h>

#include "engine/base/Geometry.h"
#include "engine/gfx/Quad.h"
#include "engine/gfx/Renderer.h"

class CountingRenderer : public eng::Renderer {
public:
    void beginFrame() override { mCalls = 0; }
    void endFrame() override { mLast = mCalls; }
    void drawSolidRect(const eng::AffineTransform&, const eng::Rect&, const eng::RgbaColor&) override { ++mCalls; }
    int drawCallsLastFrame() const override { return mLast; }
    void drawQuads(const eng::AffineTransform&, const eng::Texture2D*, const eng::Quad* quads, std::size_t count,
                   const eng::BlendFunc&) override
    {
        ++mCalls;
        if (count > 0)
            benchmark::DoNotOptimize(quads[count - 1]);
    }
    void drawTriangleFan(const eng::AffineTransform&, const eng::Point* vertices, std::size_t count,
                         const eng::ColorF&) override
    {
        ++mCalls;
        if (count > 0)
            benchmark::DoNotOptimize(vertices[count - 1]);
    }
    void drawLineStrip(const eng::AffineTransform&, const eng::Point* vertices, std::size_t count, const eng::ColorF&,
                       float) override
    {
        ++mCalls;
        if (count > 0)
            benchmark::DoNotOptimize(vertices[count - 1]);
    }

private:
    int mCalls = 0;
    int mLast = 0;
};
