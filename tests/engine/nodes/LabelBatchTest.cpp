/*
 * Checks that a label batch merges the drawing of labels that share a font without changing what
 * appears on screen. Each test fills the batch through label(), draws one frame with the batch as
 * the root, then reads the draw call count and single pixels.
 */
#include "engine/nodes/LabelBatch.h"

#include "DrawFixture.h"
#include "TestFont.h"
#include "engine/nodes/LabelBitmap.h"
#include "engine/nodes/Sprite.h"

namespace {

using eng::LabelBitmap;

class LabelBatchTest : public DrawFixture {
protected:
    void SetUp() override
    {
        DrawFixture::SetUp();
        testfont::write(dir);
        writePicture("red.png", 8, 8, {255, 0, 0, 255}, {255, 0, 0, 255});
        batch = eng::LabelBatch::create();
        // This reference keeps the batch alive for the whole test; TearDown gives it back before
        // the base class drains the pool and drops the renderer.
        batch->retain();
    }
    void TearDown() override
    {
        batch->release();
        DrawFixture::TearDown();
    }

    LabelBitmap* label(const char* text, float x, float y)
    {
        LabelBitmap* made = LabelBitmap::create(text, "tiny.fnt");
        EXPECT_NE(made, nullptr);
        // With the anchor at the lower left corner, x and y are where the line box starts.
        made->setAnchorPoint(eng::Point(0, 0));
        made->setPosition(x, y);
        batch->addChild(made);
        return made;
    }

    eng::LabelBatch* batch = nullptr; // retained
};

TEST_F(LabelBatchTest, labels_of_one_font_draw_in_one_call_where_each_would_alone)
{
    label("A", 10, 10);
    LabelBitmap* faded = label("B", 40, 10);
    LabelBitmap* moved = label("A", 70, 10);
    faded->setOpacity(0);
    moved->setScale(2.0f);
    drawFrame(batch);
    EXPECT_EQ(renderer.drawCallsLastFrame(), 1);
    EXPECT_TRUE(shows(13, 15, {255, 255, 255, 255}));
    EXPECT_TRUE(shows(42, 15, {0, 0, 0, 255})) << "its own opacity";
    // At scale 1 this A would cover x 70..75 and y 12..21; doubled it covers x 70..81 and y
    // 14..33, so (79, 28) is lit only if the scale was applied.
    EXPECT_TRUE(shows(79, 28, {255, 255, 255, 255})) << "its own transform: twice as large";
}

TEST_F(LabelBatchTest, a_child_that_is_no_label_keeps_the_drawing_order)
{
    label("A", 10, 10);
    eng::Sprite* red = eng::Sprite::create("red.png");
    ASSERT_NE(red, nullptr);
    red->setPosition(13, 15); // over the first label
    batch->addChild(red);
    label("A", 40, 10);
    drawFrame(batch);
    // Label, sprite, label: the sprite splits the run, because merging both labels into one call
    // would break the child order.
    EXPECT_EQ(renderer.drawCallsLastFrame(), 3);
    EXPECT_TRUE(shows(13, 15, {255, 0, 0, 255}));
    EXPECT_TRUE(shows(43, 15, {255, 255, 255, 255}));
}

} // namespace
