// A whole-or-nothing write touches only its own temporary file: the leftovers of a killed writer
// are removed, a live writer's file and anything else beside the target are not.

#include "engine/files/AtomicFile.h"

#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

TEST(AtomicFile, leftovers_of_a_killed_writer_go_and_nothing_else_does)
{
    namespace fs = std::filesystem;
    const std::string dir = testsupport::scratchDir("atomic-leftovers");
    const std::string target = dir + "/run.txt";
    const std::string elsewhere = testsupport::scratchDir("atomic-elsewhere") + "/kept";
    writeFile(elsewhere, "not ours");
    writeFile(dir + "/.tessarix-AbC123", "half a recording"); // a killed writer's
    writeFile(dir + "/.tessarix-Zz9900", ""); // killed before it wrote
    writeFile(dir + "/.tessarix-AbC1234", "seven characters"); // not the pattern
    writeFile(dir + "/.tessarix-ab.def", "not letters and digits");
    writeFile(dir + "/tessarix-AbC123", "no dot");
    fs::create_directory(dir + "/.tessarix-Dir123");
    fs::create_symlink(elsewhere, dir + "/.tessarix-Lnk123");

    eng::AtomicFile live(target);
    std::string error;
    std::FILE* file = live.open(error);
    ASSERT_NE(file, nullptr) << error;
    std::fputs("still being written", file);

    EXPECT_EQ(eng::AtomicFile::removeLeftovers(target), 2);
    EXPECT_FALSE(fs::exists(dir + "/.tessarix-AbC123"));
    EXPECT_FALSE(fs::exists(dir + "/.tessarix-Zz9900"));
    for (const char* kept : {".tessarix-AbC1234", ".tessarix-ab.def", "tessarix-AbC123", ".tessarix-Dir123"})
        EXPECT_TRUE(fs::exists(dir + "/" + kept)) << kept;
    EXPECT_TRUE(fs::is_symlink(dir + "/.tessarix-Lnk123"));
    EXPECT_TRUE(fs::exists(elsewhere));
    // The live writer's file survived the clean-up, closed or not, up to its rename.
    ASSERT_TRUE(live.commit(error)) << error;
    std::ifstream in(target);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "still being written");
    EXPECT_EQ(eng::AtomicFile::removeLeftovers(target), 0);
}

TEST(AtomicFile, a_target_in_a_missing_folder_is_refused_before_anything_is_written)
{
    const std::string dir = testsupport::scratchDir("atomic-folder");
    writeFile(dir + "/plain", "a file, not a folder");
    EXPECT_EQ(eng::AtomicFile::checkTarget(dir + "/free.txt"), "");
    EXPECT_EQ(eng::AtomicFile::checkTarget(dir + "/gone/run.txt"),
              "its folder '" + dir + "/gone' does not exist; create it first");
    EXPECT_EQ(eng::AtomicFile::checkTarget(dir + "/plain/run.txt"), "'" + dir + "/plain' is not a folder");
    eng::AtomicFile file(dir + "/gone/run.txt");
    std::string error;
    EXPECT_EQ(file.open(error), nullptr);
    EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
}

} // namespace
