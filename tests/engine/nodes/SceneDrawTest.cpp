// A whole frame through the director: colour layers, a sprite and a label in one scene.

#include "DrawFixture.h"
#include "TestFont.h"
#include "engine/nodes/LabelBitmap.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"

namespace {

// Runs the fixture's renderer behind the shared director, so a test draws by running a scene and
// calling mainLoop. The director outlives each test, which is why it is reset on both sides.
class SceneDrawTest : public DrawFixture {
protected:
    void SetUp() override
    {
        DrawFixture::SetUp();
        eng::Director::shared().reset();
        eng::Director::shared().setWinSize(eng::Size(testgl::kWidth, testgl::kHeight));
        eng::Director::shared().setRenderer(&renderer);
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the director is reset before the base fixture is
        // torn down.
        eng::Director::shared().reset();
        DrawFixture::TearDown();
    }
};

TEST_F(SceneDrawTest, colour_layers_sprites_and_labels_share_one_frame)
{
    testfont::write(dir);
    writePicture("white.png", 20, 20, {255, 255, 255, 255}, {255, 255, 255, 255});

    eng::Scene* scene = eng::Scene::create();
    eng::LayerColor* backdrop = eng::LayerColor::create({0, 0, 160, 255}); // window-sized
    eng::LayerColor* veil = eng::LayerColor::create({255, 255, 255, 128}, 100, 50);
    veil->setPosition(200, 150);
    eng::Sprite* sprite = eng::Sprite::create("white.png");
    sprite->setPosition(40, 40);
    sprite->setColor({255, 0, 0});
    eng::LabelBitmap* label = eng::LabelBitmap::create("A", "tiny.fnt");
    // With the corner as anchor, the 'A' covers x 100..106. Its top is 2 below the 14-high line,
    // so it spans y 102..112 and the probe at (102, 106) falls inside.
    label->setAnchorPoint(eng::Point(0, 0));
    label->setPosition(100, 100);
    scene->addChild(backdrop, 0);
    scene->addChild(veil, 1);
    scene->addChild(sprite, 2);
    scene->addChild(label, 3);
    eng::Director::shared().runWithScene(scene);
    eng::Director::shared().mainLoop(1.0f / 60.0f);

    EXPECT_TRUE(shows(5, 5, {0, 0, 160, 255})) << "backdrop";
    // White at 128 over blue 160: red and green give 255 * 128 / 255 = 128, blue gives 128 + 160 *
    // 127 / 255, about 208.
    EXPECT_TRUE(shows(250, 175, {128, 128, 208, 255})) << "half-white veil over the backdrop";
    EXPECT_TRUE(shows(195, 175, {0, 0, 160, 255})) << "left of the veil";
    EXPECT_TRUE(shows(40, 40, {255, 0, 0, 255})) << "red sprite";
    EXPECT_TRUE(shows(102, 106, {255, 255, 255, 255})) << "label glyph";
    // One call for the layers, one for the sprite and one for the label.
    EXPECT_EQ(renderer.drawCallsLastFrame(), 3) << "the two colour layers in a row go out as one call";

    veil->setOpacity(0);
    // The same scene is drawn a second time, so the new opacity has to take effect without
    // rebuilding anything.
    eng::Director::shared().mainLoop(1.0f / 60.0f);
    EXPECT_TRUE(shows(250, 175, {0, 0, 160, 255})) << "a transparent layer shows nothing";
}

} // namespace
