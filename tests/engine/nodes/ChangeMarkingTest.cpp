// Sprites, labels and render textures on stage tell the director when what they show changes,
// and only then.

#include "DrawFixture.h"
#include "TestFont.h"

#include "engine/nodes/LabelBitmap.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"

#include <functional>

namespace {

// The scene starts empty, so the one test decides what is on stage and when.
class ChangeMarkingTest : public DrawFixture {
protected:
    void SetUp() override
    {
        DrawFixture::SetUp();
        testfont::write(dir);
        writePicture("pic.png", 8, 8, {255, 0, 0, 255}, {0, 255, 0, 255});
        director.reset();
        // The false expectations below need this switch: a director that draws every frame would
        // answer true each time. It is set after the reset and before the scene runs.
        director.setSkipsUnchangedFrames(true);
        scene = eng::Scene::create();
        director.runWithScene(scene);
    }
    void TearDown() override
    {
        // The director is reset while the renderer is still set; the base then drains the pool and
        // empties the caches.
        director.reset();
        DrawFixture::TearDown();
    }
    // Whether the next frame draws.
    bool nextFrameDraws()
    {
        // This runs a whole frame, so asking uses up the pending change, and a second call reports
        // on the frame after it.
        director.mainLoop(1.0f / 60.0f);
        return director.drewLastFrame();
    }

    eng::Director& director = eng::Director::shared();
    eng::Scene* scene = nullptr;
};

TEST_F(ChangeMarkingTest, what_a_sprite_a_label_or_a_render_texture_shows)
{
    eng::Sprite* sprite = eng::Sprite::create("pic.png");
    eng::LabelBitmap* label = eng::LabelBitmap::create("A", "tiny.fnt");
    eng::RenderTexture* picture = eng::RenderTexture::create(8, 8);
    ASSERT_TRUE(sprite && label && picture);
    scene->addChild(sprite);
    scene->addChild(label);
    scene->addChild(picture);
    // The cases share the three nodes and run in order. Each "the same" case expects false only
    // because the case before it already set that value, so they cannot be moved apart.
    struct Case {
        const char* name;
        std::function<void()> change;
        bool draws;
    } const cases[] = {
        {"texture rectangle", [&] { sprite->setTextureRect(eng::Rect(0, 0, 4, 8)); }, true},
        {"the same rectangle", [&] { sprite->setTextureRect(eng::Rect(0, 0, 4, 8)); }, false},
        {"flip", [&] { sprite->setFlipX(true); }, true},
        {"the same flip", [&] { sprite->setFlipX(true); }, false},
        {"new text", [&] { label->setString("AB"); }, true},
        {"the same text", [&] { label->setString("AB"); }, false},
        {"a label tinted", [&] { label->setColor(eng::RgbColor(9, 9, 9)); }, true},
        {"a render texture drawn into", [&] { picture->clear(1, 0, 0, 1); }, true},
    };
    EXPECT_TRUE(nextFrameDraws()) << "the first frame";
    // The nodes just added account for the first frame. This still one proves that a later draw
    // comes from the case's own change.
    EXPECT_FALSE(nextFrameDraws());
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(nextFrameDraws(), c.draws) << c.name;
        EXPECT_FALSE(nextFrameDraws()) << c.name << ": and once only";
    }
}

} // namespace
