/*
 * Draws sprite batches with the fixture's renderer and checks the result by probing pixels and
 * counting draw calls. Each test first writes its own white pictures, since a batch is created
 * from a picture file, then makes sprites from the batch's texture and adds them as children.
 * White texels let a sprite's colour reach the probed pixel unchanged, and black means that
 * nothing was drawn there. The draw-call count belongs to the last frame, so a check has to come
 * after the drawFrame it is about.
 */
#include "engine/nodes/SpriteBatch.h"

#include "DrawFixture.h"
#include "engine/nodes/Sprite.h"
#include "support/LogCapture.h"

namespace {

using eng::RgbaColor;

using SpriteBatchTest = DrawFixture;

TEST_F(SpriteBatchTest, five_hundred_sprites_draw_in_one_call_each_in_its_colour)
{
    writePicture("tile.png", 4, 4, {255, 255, 255, 255}, {255, 255, 255, 255});
    eng::SpriteBatch* batch = eng::SpriteBatch::create("tile.png", 10);
    ASSERT_NE(batch, nullptr);
    for (int i = 0; i < 500; ++i) {
        eng::Sprite* sprite = eng::Sprite::createWithTexture(batch->texture());
        // Positions are centres: 50 sprites a row, 6 apart and 4 wide, leave gaps of 2. Sprite 499
        // is in column 49, row 9, so it stands at (2 + 294, 2 + 54) = (296, 56), and being odd it
        // is red.
        sprite->setPosition(2.0f + (i % 50) * 6.0f, 2.0f + (i / 50) * 6.0f);
        sprite->setColor(i % 2 ? eng::RgbColor(255, 0, 0) : eng::RgbColor(0, 255, 0));
        batch->addChild(sprite);
    }
    EXPECT_GE(batch->capacity(), 500u) << "capacity grows past the hint";
    drawFrame(batch);
    EXPECT_EQ(renderer.drawCallsLastFrame(), 1);
    EXPECT_TRUE(shows(2, 2, {0, 255, 0, 255})); // sprite 0
    EXPECT_TRUE(shows(8, 2, {255, 0, 0, 255})); // sprite 1
    EXPECT_TRUE(shows(296, 56, {255, 0, 0, 255})); // sprite 499
    EXPECT_TRUE(shows(5, 5, {0, 0, 0, 255})); // the gap between sprites
}

TEST_F(SpriteBatchTest, draws_by_z_order_skips_hidden_sprites_and_follows_the_batch)
{
    writePicture("tile.png", 10, 10, {255, 255, 255, 255}, {255, 255, 255, 255});
    eng::SpriteBatch* batch = eng::SpriteBatch::create("tile.png");
    ASSERT_NE(batch, nullptr);
    const auto add = [&](float x, eng::RgbColor color, int z) {
        eng::Sprite* sprite = eng::Sprite::createWithTexture(batch->texture());
        sprite->setPosition(x, 20);
        sprite->setColor(color);
        batch->addChild(sprite, z);
        return sprite;
    };
    add(20, {255, 0, 0}, 2);
    add(20, {0, 0, 255}, 1); // added later, but under the red one
    add(40, {0, 255, 0}, 0)->setVisible(false);
    eng::Sprite* parent = add(60, {255, 255, 0}, 0);
    eng::Sprite* child = eng::Sprite::createWithTexture(batch->texture());
    // Counted from the parent's bottom-left corner. The parent is 10 wide and centred on (60, 20),
    // so its corner is (55, 15) and the child's centre (60, 30), which the batch's (100, 100)
    // turns into the probed (160, 130).
    child->setPosition(5, 15); // above its parent's centre
    child->setColor({0, 255, 255});
    parent->addChild(child);

    batch->setPosition(100, 100);
    drawFrame(batch);
    EXPECT_TRUE(shows(120, 120, {255, 0, 0, 255}));
    EXPECT_TRUE(shows(140, 120, {0, 0, 0, 255})) << "hidden sprite";
    EXPECT_TRUE(shows(160, 120, {255, 255, 0, 255}));
    EXPECT_TRUE(shows(160, 130, {0, 255, 255, 255})) << "a sprite's child draws in the batch";
    EXPECT_EQ(renderer.drawCallsLastFrame(), 1);

    batch->setVisible(false);
    drawFrame(batch);
    EXPECT_EQ(renderer.drawCallsLastFrame(), 0);
}

TEST_F(SpriteBatchTest, refuses_nodes_that_it_cannot_draw)
{
    writePicture("a.png", 4, 4, {255, 255, 255, 255}, {255, 255, 255, 255});
    writePicture("b.png", 4, 4, {255, 255, 255, 255}, {255, 255, 255, 255});
    eng::SpriteBatch* batch = eng::SpriteBatch::create("a.png");
    ASSERT_NE(batch, nullptr);
    testsupport::LogCapture captured;
    // This sprite is of the right type but carries another texture than the batch, while the plain
    // node below fails by its type; each refusal has its own message.
    batch->addChild(eng::Sprite::create("b.png"));
    batch->addChild(eng::Node::create());
    const std::string said = captured.text();
    EXPECT_TRUE(batch->children().empty());
    EXPECT_NE(said.find("own texture"), std::string::npos) << said;
    EXPECT_NE(said.find("only sprites"), std::string::npos) << said;
}

TEST_F(SpriteBatchTest, removed_sprites_stop_drawing)
{
    writePicture("tile.png", 10, 10, {255, 255, 255, 255}, {255, 255, 255, 255});
    eng::SpriteBatch* batch = eng::SpriteBatch::create("tile.png");
    ASSERT_NE(batch, nullptr);
    eng::Sprite* keep = eng::Sprite::createWithTexture(batch->texture());
    eng::Sprite* drop = eng::Sprite::createWithTexture(batch->texture());
    keep->setPosition(20, 20);
    drop->setPosition(40, 20);
    batch->addChild(keep);
    batch->addChild(drop);
    batch->removeChild(drop, true);
    drawFrame(batch);
    EXPECT_TRUE(shows(20, 20, {255, 255, 255, 255}));
    EXPECT_TRUE(shows(40, 20, {0, 0, 0, 255}));
    // (20, 20) was white in the frame before, so black there now shows that the emptied batch
    // draws nothing.
    batch->removeAllChildren();
    drawFrame(batch);
    EXPECT_TRUE(shows(20, 20, {0, 0, 0, 255}));
}

} // namespace
