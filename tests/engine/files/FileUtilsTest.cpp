/*
 * Checks, against real files, links and environment variables, how asset names become paths, where
 * the asset root and data directory are looked for, and how files are read or refused. The
 * FileUtils object is shared by the whole process, so SetUp records the variables the tests change
 * and TearDown restores them and clears both directory overrides. Several tests run a table of
 * cases through one object, so each row has to set everything that an earlier row may have
 * changed.
 */
#include "engine/files/FileUtils.h"

#include "support/LogCapture.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// A fresh scratch dir per test, and the singleton's settings and environment put back after it.
class FileUtilsTest : public ::testing::Test {
protected:
    // If the assertion fails, the test body is skipped but TearDown still runs; mEnv is then empty
    // and the environment stays as it was.
    void SetUp() override
    {
        mDir = testsupport::scratchDir("files");
        ASSERT_TRUE(std::filesystem::is_directory(mDir));
        saveEnv("TESSARIX_ASSETS");
        saveEnv("XDG_DATA_HOME");
        saveEnv("HOME");
    }

    // An empty string clears an override. A variable that was not set before is unset again
    // instead of being left as an empty one.
    void TearDown() override
    {
        files().setAssetRoot("");
        files().setDataDir("");
        for (const auto& [name, value] : mEnv) {
            if (value.first)
                setenv(name.c_str(), value.second.c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

    static eng::FileUtils& files() { return eng::FileUtils::shared(); }

    // The value is copied, because a later setenv may invalidate the pointer getenv returned. That
    // pointer is null for an unset variable, which a std::string cannot be built from, hence the
    // separate flag.
    void saveEnv(const char* name)
    {
        const char* value = std::getenv(name);
        mEnv.push_back({name, {value != nullptr, value ? value : ""}});
    }

    // The temporary stream is destroyed at the end of the statement, so the file is flushed and
    // closed on return.
    void writeFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

    std::string mDir;
    // Name, then whether the variable was set, then its old value.
    std::vector<std::pair<std::string, std::pair<bool, std::string>>> mEnv;
};

TEST_F(FileUtilsTest, full_paths_stay_inside_the_asset_root)
{
    // root/ holds a.png, sub/b.png and links; outside/ is a sibling of the root.
    const std::string root = mDir + "/root";
    const std::string outside = mDir + "/outside";
    ASSERT_TRUE(eng::FileUtils::createDirectories(root + "/sub"));
    ASSERT_TRUE(eng::FileUtils::createDirectories(outside));
    writeFile(root + "/a.png", "a");
    writeFile(root + "/sub/b.png", "b");
    writeFile(outside + "/secret.txt", "secret");
    // A relative link target is resolved from the link's own folder, so "in" leads to root/sub.
    ASSERT_EQ(symlink("sub", (root + "/in").c_str()), 0);
    ASSERT_EQ(symlink(outside.c_str(), (root + "/out").c_str()), 0);
    ASSERT_EQ(symlink("../outside/secret.txt", (root + "/outfile").c_str()), 0);
    ASSERT_EQ(symlink("nowhere", (root + "/dangling").c_str()), 0);
    // Two links in a row: sub/back leads to root/out, which leads to outside. Checking only the
    // first hop would find a path still under the root.
    ASSERT_EQ(symlink("../out", (root + "/sub/back").c_str()), 0);
    files().setAssetRoot(root);

    struct Case {
        const char* relative;
        const char* expected; // relative to the root; nullptr = refused
    };
    const Case cases[] = {
        {"a.png", "a.png"},
        {"sub/b.png", "sub/b.png"},
        {"missing/c.png", "missing/c.png"}, // need not exist
        {"in/b.png", "in/b.png"}, // a link that stays inside
        {"./a.png", "./a.png"},
        {"..hidden.png", "..hidden.png"}, // only a whole ".." component climbs
        {"", nullptr},
        {"/etc/passwd", nullptr},
        {"../outside/secret.txt", nullptr},
        {"sub/../../outside/secret.txt", nullptr},
        {"sub/..", nullptr},
        {"out", nullptr},
        {"out/secret.txt", nullptr},
        {"out/not-there.png", nullptr},
        {"outfile", nullptr},
        {"sub/back/secret.txt", nullptr}, // a link inside a dir that leads back out
        {"dangling", nullptr},
        {"dangling/x.png", nullptr},
    };
    for (const Case& c : cases) {
        // An accepted path comes back as it was asked for, not resolved: "in/b.png" gives
        // root/in/b.png, not root/sub/b.png. A refused one gives an empty string.
        std::string expected = c.expected ? root + "/" + c.expected : std::string();
        EXPECT_EQ(files().fullPathForFilename(c.relative), expected) << c.relative;
    }
}

TEST_F(FileUtilsTest, a_refused_path_is_named_on_stderr_once_however_often_it_is_asked_for)
{
    files().setAssetRoot(mDir);
    ASSERT_EQ(symlink("/etc/passwd", (mDir + "/out.png").c_str()), 0);
    testsupport::LogCapture captured;
    // Every sprite and label that uses a file asks for it again.
    for (int use = 0; use < 50; ++use) {
        EXPECT_EQ(files().fullPathForFilename("../x.png"), "");
        EXPECT_EQ(files().fullPathForFilename("out.png"), "");
    }
    const std::string log = captured.text();
    EXPECT_NE(log.find("../x.png"), std::string::npos) << log;
    EXPECT_NE(log.find("\"out.png\": a symbolic link"), std::string::npos) << log;
    // 100 requests for two refused names leave exactly two lines.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
}

TEST_F(FileUtilsTest, asset_root_search_order)
{
    // The test creates neither folder: a configured root is returned without having to exist.
    const std::string flag = mDir + "/flag";
    const std::string env = mDir + "/env";

    // Both sources are set, so the first check shows that the explicit root wins, and clearing it
    // lets the variable take over.
    setenv("TESSARIX_ASSETS", env.c_str(), 1);
    files().setAssetRoot(flag);
    EXPECT_EQ(files().assetRoot(), flag);
    EXPECT_EQ(files().fullPathForFilename("x/y.png"), flag + "/x/y.png");

    files().setAssetRoot("");
    EXPECT_EQ(files().assetRoot(), env);

    // Without either: assets/ beside the test executable when there is one, else the build tree's.
    unsetenv("TESSARIX_ASSETS");
    char exe[4096];
    // readlink writes no terminating zero, so the string below is built from the returned length.
    ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(length, 0);
    std::string exeDir(exe, static_cast<size_t>(length));
    // Cuts from the last slash on: "/a/b/tests" becomes "/a/b".
    exeDir.erase(exeDir.rfind('/'));
    std::string expected =
        eng::FileUtils::isDirectory(exeDir + "/assets") ? exeDir + "/assets" : std::string(TESSARIX_BUILD_ASSETS_DIR);
    EXPECT_EQ(files().assetRoot(), expected);
}

TEST_F(FileUtilsTest, data_dir_search_order_and_creation)
{
    const std::string home = mDir + "/home";
    setenv("HOME", home.c_str(), 1);

    struct Case {
        const char* flag; // setDataDir, relative to mDir; "" = none
        const char* xdg; // XDG_DATA_HOME; nullptr = unset; a leading '/' is replaced by mDir
        const char* expected; // relative to mDir
    };
    const Case cases[] = {
        {"flag/data", "/xdg", "flag/data"},
        {"", "/xdg", "xdg/tessarix"},
        {"", nullptr, "home/.local/share/tessarix"},
        {"", "", "home/.local/share/tessarix"},
        {"", "relative/xdg", "home/.local/share/tessarix"}, // relative XDG paths are ignored
    };
    for (const Case& c : cases) {
        // Set in every row, to an empty string when there is no flag, so the first row's directory
        // does not carry over.
        files().setDataDir(*c.flag ? mDir + "/" + c.flag : std::string());
        if (!c.xdg)
            unsetenv("XDG_DATA_HOME");
        else if (c.xdg[0] == '/')
            setenv("XDG_DATA_HOME", (mDir + c.xdg).c_str(), 1);
        else
            setenv("XDG_DATA_HOME", c.xdg, 1);
        std::string expected = mDir + "/" + c.expected;
        EXPECT_EQ(files().dataDir(), expected) << c.expected;
        // The test makes none of these folders itself, so finding them shows that dataDir() did.
        EXPECT_TRUE(eng::FileUtils::isDirectory(expected)) << c.expected;
    }
}

TEST_F(FileUtilsTest, create_directories_reports_why_it_failed)
{
    writeFile(mDir + "/plain", "not a dir");
    std::string error;
    // A plain file stands where a parent folder is needed, and the message has to name that file,
    // not just the full path asked for.
    EXPECT_FALSE(eng::FileUtils::createDirectories(mDir + "/plain/sub", &error));
    EXPECT_NE(error.find(mDir + "/plain"), std::string::npos) << error;
    // Something existing at the path is not enough; it has to be a folder.
    EXPECT_FALSE(eng::FileUtils::createDirectories(mDir + "/plain", &error));
    // Three missing levels are made in one call, and the trailing slash does no harm.
    EXPECT_TRUE(eng::FileUtils::createDirectories(mDir + "/a/b/c/", &error)) << error;
    EXPECT_TRUE(eng::FileUtils::isDirectory(mDir + "/a/b/c"));
}

TEST_F(FileUtilsTest, read_file_tells_missing_from_empty_and_keeps_every_byte)
{
    // The length is given because a constructor taking only the literal would stop at the zero
    // byte: 3 + 1 + 3 + 2 = 9 bytes.
    const std::string bytes("one\0two\r\n", 9);
    writeFile(mDir + "/bytes", bytes);
    writeFile(mDir + "/empty", "");

    std::string contents = "old";
    EXPECT_TRUE(eng::FileUtils::readFile(mDir + "/bytes", contents));
    EXPECT_EQ(contents, bytes);
    EXPECT_TRUE(eng::FileUtils::readFile(mDir + "/empty", contents));
    EXPECT_EQ(contents, "");
    // A failed read has to leave the caller's string alone, while reading the empty file above
    // replaced it with nothing.
    contents = "kept";
    EXPECT_FALSE(eng::FileUtils::readFile(mDir + "/missing", contents));
    EXPECT_FALSE(eng::FileUtils::readFile(mDir, contents)); // a dir is no file
    EXPECT_EQ(contents, "kept");
}

TEST_F(FileUtilsTest, a_text_asset_past_the_limit_is_refused_by_its_size_unread)
{
    writeFile(mDir + "/font.fnt", "common lineHeight=10\n");
    std::string contents = "kept";
    std::string error;
    EXPECT_TRUE(eng::FileUtils::readTextAsset(mDir + "/font.fnt", contents, error)) << error;
    EXPECT_EQ(contents, "common lineHeight=10\n");

    // An empty error means the file has to be accepted; otherwise the text is how the message has
    // to begin.
    struct Case {
        std::string path;
        long long size; // -1: not made
        std::string error;
    };
    const long long limit = eng::FileUtils::kMaxTextAssetBytes;
    // The limit itself is allowed and one byte more is not. The 2 GB row is 2147483648 bytes, one
    // more than a signed 32-bit integer holds, so the size must not be narrowed on its way into
    // the message.
    const Case cases[] = {
        {mDir + "/at-limit", limit, ""},
        {mDir + "/past-limit", limit + 1, "the file is " + std::to_string(limit + 1) + " bytes, more than the 16 MB"},
        {mDir + "/sparse-2gb", 2LL << 30, "the file is 2147483648 bytes"},
        {mDir + "/missing", -1, "the file is missing"},
        {mDir, -1, "it is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        if (c.size >= 0) {
            writeFile(c.path, "");
            ASSERT_EQ(truncate(c.path.c_str(), c.size), 0); // sparse: no disk taken
        }
        // Reset for each row, since the accepted row fills contents and a refused one leaves an
        // error behind.
        contents = "kept";
        error.clear();
        EXPECT_EQ(eng::FileUtils::readTextAsset(c.path, contents, error), c.error.empty());
        if (c.error.empty()) {
            EXPECT_EQ(contents.size(), static_cast<std::size_t>(c.size));
        } else {
            EXPECT_EQ(contents, "kept");
            // rfind with position 0 can match only at the start, so the message has to begin with
            // the expected text.
            EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        }
    }
}

} // namespace
