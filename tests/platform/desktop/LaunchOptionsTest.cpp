#include "platform/desktop/LaunchOptions.h"

#include "app/DisplayGlobals.h"
#include "engine/files/FileUtils.h"
#include "model/RandomSource.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LaunchOptions, apply_publishes_the_diagonal_the_seed_and_the_dirs)
{
    desktop::LaunchOptions options;
    options.diagonalInches = 9.7f;
    options.hasSeed = true;
    options.seed = 1234;
    const std::string scratch = testsupport::scratchDir("launch");
    options.assetsDir = scratch + "/assets";
    options.dataDir = scratch + "/data";
    options.apply();

    EXPECT_FLOAT_EQ(TESSARI_GLOBAL_DISPLAY_DIAGONAL, 9.7f);
    EXPECT_EQ(eng::FileUtils::shared().assetRoot(), options.assetsDir);
    EXPECT_EQ(eng::FileUtils::shared().dataDir(), options.dataDir);
    ASSERT_TRUE(RandomSource::hasFixedSeed());
    RandomSource::seedForNewGame();
    const long first = RandomSource::next();
    RandomSource::seedForNewGame();
    EXPECT_EQ(RandomSource::next(), first) << "every new game starts from the fixed seed";

    desktop::LaunchOptions plain;
    plain.apply();
    EXPECT_FALSE(RandomSource::hasFixedSeed());
    EXPECT_FLOAT_EQ(TESSARI_GLOBAL_DISPLAY_DIAGONAL, 4.7f);
    EXPECT_NE(eng::FileUtils::shared().assetRoot(), options.assetsDir);
    TESSARI_GLOBAL_DISPLAY_DIAGONAL = -1.0f;
}

} // namespace
