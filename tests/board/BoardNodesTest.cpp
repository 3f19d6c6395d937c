/*
 * Runs the board against real textures: cutting the frame picture into cells, and taking sprites
 * out of the block and mark batches. Each test needs a GL surface, then builds a board and its
 * batches through helpers that retain what they make. TearDown gives those references back, drains
 * the autorelease pool and resets the asset root. The frame picture tests first drop its entry
 * from the shared texture cache, or a texture left by an earlier load could answer in place of the
 * file.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app/ResourcePath.h"
#include "board/Board.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/files/FileUtils.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Texture2D.h"
#include "engine/gfx/TextureCache.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatch.h"
#include "support/HiddenGl.h"
#include "support/ScratchDir.h"

namespace {

// The board's engine side: the frame atlas it cuts and the batches it empties. Textures need a
// GL context, so these run on a hidden offscreen window.
class BoardNodesTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_NE(testsupport::hiddenGlSurface(), nullptr); }

    void TearDown() override
    {
        // One release for each retain in hold. The drain comes after, so references still waiting
        // in the pool are gone before the next test.
        for (eng::Ref* held : mHeld)
            held->release();
        eng::AutoreleasePool::shared().drain();
        eng::FileUtils::shared().setAssetRoot("");
    }

    // Takes a reference so that the object outlives a pool drain or its removal from a parent, and
    // returns the same pointer so that calls can be nested. T must derive from eng::Ref to fit in
    // mHeld.
    template <class T>
    T* hold(T* object)
    {
        object->retain();
        mHeld.push_back(object);
        return object;
    }

    eng::SpriteBatch* batch()
    {
        auto* texture = new eng::Texture2D();
        EXPECT_TRUE(texture->init(eng::Image(8, 8, 255, 255, 255, 255)));
        eng::SpriteBatch* created = eng::SpriteBatch::createWithTexture(texture);
        texture->release(); // the batch retains it
        return hold(created);
    }

    eng::Sprite* spriteIn(eng::SpriteBatch* parent)
    {
        // The sprite uses the batch's own texture, and the extra reference lets a test read its
        // parent after the board has removed it.
        eng::Sprite* sprite = hold(eng::Sprite::createWithTexture(parent->texture()));
        parent->addChild(sprite);
        return sprite;
    }

    std::vector<eng::Ref*> mHeld;
};

TEST_F(BoardNodesTest, frame_picture_is_cut_into_nine_by_nine_cells)
{
    // A frame picture whose size does not divide by nine: cell sizes are truncated.
    const std::string root = testsupport::scratchDir("board-frame");
    const std::string framePath = ResourcePath::get()->boardFrame;
    const std::string file = root + "/" + framePath;
    ASSERT_TRUE(eng::FileUtils::createDirectories(file.substr(0, file.rfind('/'))));
    std::string error;
    ASSERT_TRUE(eng::Image(100, 95, 10, 20, 30, 255).savePng(file, error)) << error;
    eng::FileUtils::shared().setAssetRoot(root);
    eng::TextureCache::shared().removeTextureForKey(framePath);

    Board* board = hold(Board::boardNode());
    ASSERT_EQ(board->mFrameRects.size(), 81u);
    // 100 / 9 gives 11 and 95 / 9 gives 10, which leaves 1 column and 5 rows of pixels unused.
    // Cells run row by row, so index 10 is column 1, row 1 and index 80 is column 8, row 8, at
    // (88, 80).
    EXPECT_EQ(board->mFrameRects[0], eng::Rect(0, 0, 11, 10));
    EXPECT_EQ(board->mFrameRects[10], eng::Rect(11, 10, 11, 10));
    EXPECT_EQ(board->mFrameRects[80], eng::Rect(88, 80, 11, 10));
    EXPECT_NE(eng::TextureCache::shared().textureForKey(framePath), nullptr);
    // The shared cache outlives the test, so this small picture must not stay under the real key.
    eng::TextureCache::shared().removeTextureForKey(framePath);
}

TEST_F(BoardNodesTest, generated_frame_picture_has_cells_of_one_tile)
{
    eng::TextureCache::shared().removeTextureForKey(ResourcePath::get()->boardFrame);
    Board* board = hold(Board::boardNode());
    ASSERT_EQ(board->mFrameRects.size(), 81u);
    EXPECT_EQ(board->mFrameRects[80],
              eng::Rect(8 * board->mTileSize, 8 * board->mTileSize, board->mTileSize, board->mTileSize));
}

TEST_F(BoardNodesTest, missing_frame_picture_leaves_a_working_model_without_cells)
{
    eng::FileUtils::shared().setAssetRoot(testsupport::scratchDir("no-assets"));
    // The file and the cached texture both have to be out of reach, or the board would still find
    // a picture to cut.
    eng::TextureCache::shared().removeTextureForKey(ResourcePath::get()->boardFrame);
    Board* board = hold(Board::boardNode());
    EXPECT_TRUE(board->mFrameRects.empty());
    board->setBoardDimensions(3, 3);
    EXPECT_EQ(board->converToBoard(0, board->mWinSize.height), std::make_pair(0, 0));
}

TEST_F(BoardNodesTest, clearing_empties_both_batches)
{
    Board* board = hold(Board::boardNode());
    board->setBoardDimensions(2, 2);
    board->mBlockBatch = batch();
    board->mMarkBatch = batch();
    eng::Sprite* block = spriteIn(board->mBlockBatch);
    // This sprite is in the batch but not in mBlockSprites, so a count of 0 shows that the batch
    // is emptied as a whole.
    spriteIn(board->mBlockBatch);
    spriteIn(board->mMarkBatch);
    board->mBlockSprites[1][1] = block;
    board->mTileStates[1][1] = TILE_BLOCK;
    board->mBlocks[1][1] = my_shared_ptr<TileBlock>(TileBlock::tile());

    board->clearBoard();
    EXPECT_EQ(board->mBlockBatch->childrenCount(), 0u);
    EXPECT_EQ(board->mMarkBatch->childrenCount(), 0u);
    EXPECT_EQ(block->parent(), nullptr);
    EXPECT_EQ(board->mBlockSprites[1][1], nullptr);
    EXPECT_EQ(board->mTileStates[1][1], TILE_FREE);

    board->mBlockBatch = board->mMarkBatch = nullptr; // a board before its scene hands them over
    board->clearBoard();
}

TEST_F(BoardNodesTest, a_vanished_fragment_sprite_leaves_the_block_batch)
{
    Board* board = hold(Board::boardNode());
    board->mBlockBatch = batch();
    eng::Sprite* gone = spriteIn(board->mBlockBatch);
    eng::Sprite* stays = spriteIn(board->mBlockBatch);

    board->spriteBlockRemoved(gone);
    EXPECT_EQ(gone->parent(), nullptr);
    EXPECT_EQ(stays->parent(), board->mBlockBatch);
    EXPECT_EQ(board->mBlockBatch->childrenCount(), 1u);
}

} // namespace
