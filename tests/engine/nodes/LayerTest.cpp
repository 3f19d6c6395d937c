/*
 * Checks the size of layers and scenes, when layers listen for input, and what a colour layer
 * draws. No GL is needed: drawing goes to a renderer that only records solid rectangles, and
 * listening is read from the director's dispatchers. The window size is set before anything is
 * created, since layers and scenes take their size from it.
 */
#include "engine/nodes/Layer.h"
#include "engine/director/Director.h"
#include "engine/gfx/Renderer.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct SolidRectRecorder : eng::Renderer {
    struct Rect {
        eng::Point worldOrigin;
        eng::Size size;
        eng::RgbaColor color;
    };
    std::vector<Rect> rects;
    void beginFrame() override {}
    void endFrame() override {}
    // Only the origin goes through the transform. The size is stored as passed, in the node's own
    // units, so a scale would not show in it.
    void drawSolidRect(const eng::AffineTransform& toWorld, const eng::Rect& r, const eng::RgbaColor& c) override
    {
        rects.push_back({toWorld.apply(r.origin), r.size, c});
    }
    int drawCallsLastFrame() const override { return static_cast<int>(rects.size()); }
};

class LayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::Director::shared().reset();
        eng::Director::shared().setWinSize(eng::Size(480, 320));
    }
    void TearDown() override { eng::Director::shared().reset(); }
};

} // namespace

TEST_F(LayerTest, layers_and_scenes_fill_the_window_from_the_bottom_left)
{
    eng::Layer* layer = eng::Layer::create();
    eng::Scene* scene = eng::Scene::create();
    EXPECT_EQ(layer->contentSize(), eng::Size(480, 320));
    EXPECT_EQ(scene->contentSize(), eng::Size(480, 320));
    EXPECT_EQ(layer->anchorPoint(), eng::Point(0, 0));
    EXPECT_FALSE(layer->isTouchEnabled());
    EXPECT_FALSE(layer->isKeypadEnabled());
}

TEST_F(LayerTest, handlers_register_only_while_on_stage)
{
    eng::Director& director = eng::Director::shared();
    eng::Scene* scene = eng::Scene::create();
    director.runWithScene(scene);
    eng::Layer* layer = eng::Layer::create();
    // Switched on off stage, the flags are only remembered; adding the layer to the running scene
    // is what registers it.
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    EXPECT_FALSE(director.touchDispatcher().isRegistered(layer));
    scene->addChild(layer);
    EXPECT_TRUE(director.touchDispatcher().isRegistered(layer));
    EXPECT_TRUE(director.keypadDispatcher().isRegistered(layer));
    layer->setTouchEnabled(false);
    EXPECT_FALSE(director.touchDispatcher().isRegistered(layer));
    // Touch was switched off by hand above, but keypad is still on, so here leaving the stage
    // alone has to unregister it.
    layer->removeFromParent();
    EXPECT_FALSE(director.keypadDispatcher().isRegistered(layer));
}

TEST_F(LayerTest, a_colour_layer_draws_one_solid_rectangle_of_its_size_and_colour)
{
    // Created without a size, this one fills the window. The bar starts as 100 x 8; changeWidth
    // leaves its height alone, and setOpacity replaces the alpha of 255 it was created with.
    eng::LayerColor* full = eng::LayerColor::create(eng::RgbaColor(10, 20, 30, 40));
    eng::LayerColor* bar = eng::LayerColor::create(eng::RgbaColor(255, 0, 0, 255), 100, 8);
    bar->setPosition(5, 6);
    bar->changeWidth(50);
    bar->setOpacity(128);
    full->addChild(bar);

    SolidRectRecorder recorder;
    full->visit(recorder, eng::AffineTransform::identity());
    ASSERT_EQ(recorder.rects.size(), 2u);
    // A parent draws before its child, so the full layer comes first. Its alpha of 40 does not
    // carry over to the bar, which keeps its own 128.
    EXPECT_EQ(recorder.rects[0].size, eng::Size(480, 320));
    EXPECT_EQ(recorder.rects[0].color.b, 30);
    EXPECT_EQ(recorder.rects[0].color.a, 40);
    EXPECT_EQ(recorder.rects[1].worldOrigin, eng::Point(5, 6));
    EXPECT_EQ(recorder.rects[1].size, eng::Size(50, 8));
    EXPECT_EQ(recorder.rects[1].color.r, 255);
    EXPECT_EQ(recorder.rects[1].color.a, 128);

    // The recorder never empties itself, not even in beginFrame, so the first visit's rectangles
    // have to go before counting again.
    recorder.rects.clear();
    bar->setVisible(false);
    full->visit(recorder, eng::AffineTransform::identity());
    EXPECT_EQ(recorder.rects.size(), 1u) << "an invisible layer draws nothing";
}
