#include "platform/desktop/LaunchOptions.h"

#include "app/DisplayGlobals.h"
#include "engine/files/FileUtils.h"
#include "levels/RandomSource.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(LaunchOptions, apply_publishes_the_diagonal_the_seed_and_the_dirs)
{
    desktop::LaunchOptions options;
    options.diagonalInches = 9.7f;
    options.hasSeed = true;
    options.seed = 1234;
    options.assetsDir = "/tmp/tessarix-assets-test";
    options.dataDir = "/tmp/tessarix-data-test";
    options.apply();

    EXPECT_FLOAT_EQ(TESSARI_GLOBAL_DISPLAY_DIAGONAL, 9.7f);
    EXPECT_EQ(eng::FileUtils::shared().assetRoot(), "/tmp/tessarix-assets-test");
    EXPECT_EQ(eng::FileUtils::shared().dataDir(), "/tmp/tessarix-data-test");
    ASSERT_TRUE(RandomSource::hasFixedSeed());
    RandomSource::seedForNewGame();
    const long first = RandomSource::next();
    RandomSource::seedForNewGame();
    EXPECT_EQ(RandomSource::next(), first) << "every new game starts from the fixed seed";

    desktop::LaunchOptions plain;
    plain.apply();
    EXPECT_FALSE(RandomSource::hasFixedSeed());
    EXPECT_FLOAT_EQ(TESSARI_GLOBAL_DISPLAY_DIAGONAL, 4.7f);
    EXPECT_NE(eng::FileUtils::shared().assetRoot(), "/tmp/tessarix-assets-test");
    TESSARI_GLOBAL_DISPLAY_DIAGONAL = -1.0f;
    std::error_code ignored;
    std::filesystem::remove("/tmp/tessarix-data-test", ignored);
}

} // namespace
