// A placed block sits inside the free tile's rim of light (the board keeps drawing the free tile
// under it), so a block of a dark palette colour still shows its outline on the dark board.
#include "AssetFiles.h"
#include "app/ResourcePath40px.h"
#include "app/ResourcePath60px.h"
#include "app/ResourcePath90px.h"

#include <gtest/gtest.h>

#include <memory>

using assettest::assetPath;
using assettest::loadPicture;
using assettest::Picture;

namespace {

class BlockTileRim : public ::testing::Test {
protected:
    static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG); }
};

TEST_F(BlockTileRim, the_free_tiles_rim_shows_around_a_placed_block_in_every_set)
{
    const eng::Size window(800, 480);
    std::unique_ptr<ResourcePath> sets[] = {std::make_unique<ResourcePath90px>(window),
                                            std::make_unique<ResourcePath60px>(window),
                                            std::make_unique<ResourcePath40px>(window)};
    for (const auto& set : sets) {
        const Picture empty = loadPicture(assetPath(set->blockEmpty));
        const Picture block = loadPicture(assetPath(set->blockElement));
        ASSERT_TRUE(empty.ok() && block.ok()) << set->blockEmpty << ", " << set->blockElement;
        ASSERT_EQ(empty.width, block.width) << set->blockElement;

        // The rim: the brightest opaque pixel of the free tile along the left half of its middle row.
        const int row = empty.height / 2;
        int rim = -1;
        float rimLight = 0.0f;
        for (int x = 0; x < empty.width / 2; ++x)
            if (empty.alpha(x, row) > 0.5f && empty.luma(x, row) > rimLight) {
                rimLight = empty.luma(x, row);
                rim = x;
            }
        ASSERT_GE(rim, 0) << set->blockEmpty;
        EXPECT_GT(rimLight, 0.35f) << set->blockEmpty << ": the rim is too dim to frame a block";
        EXPECT_LT(block.alpha(rim, row), 0.1f) << set->blockElement << " covers the rim at x " << rim;
        EXPECT_GT(block.alpha(block.width / 2, row), 0.99f) << set->blockElement;
        // The block keeps its size: only the rim and the gap outside it are left free.
        EXPECT_GT(block.alpha(rim + 2, row), 0.5f) << set->blockElement;
    }
}

} // namespace
