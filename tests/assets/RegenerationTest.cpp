// The generator is deterministic: a fresh run into a scratch folder gives the same files, byte
// for byte, as the run that made the build's asset tree.
#include "AssetFiles.h"

#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Keys are paths relative to the root, so trees in two different places can be compared entry by
// entry. Folders are not recorded, so an empty one makes no difference.
std::map<std::string, std::string> readTree(const fs::path& root)
{
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file())
            continue;
        // Binary mode keeps line ends untranslated, which a byte comparison needs.
        std::ifstream in(e.path(), std::ios::binary);
        files[fs::relative(e.path(), root).string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

} // namespace

TEST(Regeneration, a_second_run_writes_the_same_bytes)
{
    const std::string tool = assettest::assetgenPath();
    ASSERT_TRUE(fs::exists(tool)) << tool << " not found; build the assetgen target or set TESSARIX_ASSETGEN";
    const fs::path scratch = testsupport::scratchDir("regenerated");
    // The single quotes keep a path with spaces together as one argument for the shell.
    const std::string command = "'" + tool + "' --out '" + scratch.string() + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    std::map<std::string, std::string> fresh = readTree(scratch);
    std::map<std::string, std::string> built = readTree(assettest::assetRoot());
    // Two empty trees would pass both loops below without comparing anything.
    ASSERT_FALSE(fresh.empty());
    for (const auto& [path, bytes] : fresh) {
        auto it = built.find(path);
        ASSERT_NE(it, built.end()) << path << " is missing from " << assettest::assetRoot();
        // Comparing inside EXPECT_TRUE keeps whole file contents out of the failure message.
        EXPECT_TRUE(it->second == bytes) << path << " differs between runs";
    }
    // The loop above cannot notice a file that exists only in the built tree, so this one checks
    // the other direction.
    for (const auto& [path, bytes] : built)
        EXPECT_TRUE(fresh.count(path)) << path << " was not regenerated";
}
