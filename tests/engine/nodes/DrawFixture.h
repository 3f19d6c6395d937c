#pragma once

// Fixture for node drawing tests: the offscreen GL window, a renderer the director knows, an
// asset root of scratch files, and pixel probes of the last drawn frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../gfx/OffscreenGl.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/GlesRenderer.h"
#include "engine/gfx/TextureCache.h"
#include "engine/nodes/Node.h"

class DrawFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(testgl::surface(), nullptr) << "no GLES 1.1 context; run under SDL_VIDEODRIVER=offscreen";
        dir = testgl::scratchDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        eng::FileUtils::shared().setAssetRoot(dir);
        eng::Director::shared().setRenderer(&renderer);
    }

    void TearDown() override
    {
        eng::AutoreleasePool::shared().drain();
        eng::Director::shared().setRenderer(nullptr);
        eng::TextureCache::shared().removeAll();
        eng::FontCache::shared().removeAll();
        eng::FileUtils::shared().setAssetRoot("");
    }

    // One frame on a black screen with `root` visited as the scene.
    void drawFrame(eng::Node* root)
    {
        renderer.beginFrame();
        root->visit(renderer, eng::AffineTransform::identity());
        renderer.endFrame();
    }

    // A w x h picture in the asset root: left half `left`, right half `right` (straight alpha).
    void writePicture(const std::string& name, int w, int h, eng::RgbaColor left, eng::RgbaColor right)
    {
        eng::Image image(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const eng::RgbaColor& c = x < w / 2 ? left : right;
                std::uint8_t* p = image.pixel(x, y);
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        std::string error;
        ASSERT_TRUE(image.savePng(dir + "/" + name, error)) << error;
    }

    eng::RgbaColor at(int x, int y) const { return renderer.probePixel(x, y); }

    // Whether (x, y) shows `want`, with the pixel in the failure message.
    ::testing::AssertionResult shows(int x, int y, eng::RgbaColor want, int tolerance = 3) const
    {
        const eng::RgbaColor got = at(x, y);
        if (testgl::near(got, want, tolerance))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") is " << testgl::describe(got)
                                             << ", expected " << testgl::describe(want);
    }

    // The smallest GL-space box (inclusive pixel bounds) holding every non-black pixel.
    eng::Rect inkBox() const
    {
        const eng::Image frame = renderer.readPixels();
        int minX = frame.width(), minY = frame.height(), maxX = -1, maxY = -1;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x) {
                const std::uint8_t* p = frame.pixel(x, y);
                if (p[0] > 8 || p[1] > 8 || p[2] > 8) {
                    const int glY = frame.height() - 1 - y;
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, glY), maxY = std::max(maxY, glY);
                }
            }
        if (maxX < 0)
            return {};
        return eng::Rect(static_cast<float>(minX), static_cast<float>(minY), static_cast<float>(maxX - minX + 1),
                         static_cast<float>(maxY - minY + 1));
    }

    std::string dir;
    eng::GlesRenderer renderer{testgl::kWidth, testgl::kHeight};
};
