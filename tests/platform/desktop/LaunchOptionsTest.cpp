/*
 * Applies launch options and reads the results back from the process-wide display diagonal and
 * file locations; the seed comes back through gameSettings() instead.
 */
#include "platform/desktop/LaunchOptions.h"

#include "app/DisplayGlobals.h"
#include "engine/files/FileUtils.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

TEST(LaunchOptions, apply_publishes_the_diagonal_and_the_dirs_and_the_game_gets_the_seed)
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
    EXPECT_EQ(options.gameSettings().seed, std::optional<std::int64_t>(1234));

    desktop::LaunchOptions plain;
    // Default options must overwrite what the first apply left: the diagonal becomes 4.7 and the
    // asset root leaves the scratch folder.
    plain.apply();
    EXPECT_FALSE(plain.gameSettings().seed.has_value()) << "no --seed: the game draws from the clock";
    EXPECT_FLOAT_EQ(TESSARI_GLOBAL_DISPLAY_DIAGONAL, 4.7f);
    EXPECT_NE(eng::FileUtils::shared().assetRoot(), options.assetsDir);
    // The diagonal is a global that outlives this test, so 4.7 is not left behind for later tests.
    TESSARI_GLOBAL_DISPLAY_DIAGONAL = -1.0f;
}

} // namespace
