// make install and make uninstall, through the scripts they run, on a scratch prefix.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

// The ".." parts are left in the path for the system to resolve.
const fs::path kSourceDir = fs::path(TESSARIX_TEST_SOURCE_DIR) / ".." / ".." / "..";
const fs::path kBuildDir = fs::path(TESSARIX_EXECUTABLE).parent_path();

// exitCode stays -1 when the shell cannot be started or is ended by a signal, so it matches no
// exit code a script can return.
struct Result {
    int exitCode = -1;
    std::string output;
};

// Runs a shell command line, its errors with its output.
Result shell(const std::string& command)
{
    Result result;
    // The redirection is added as text at the end, so in a pipeline it covers the last command
    // only.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    std::size_t n = 0;
    // Reads to the end before pclose waits for the command, which could otherwise block on a full
    // pipe.
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.output.append(buffer, n);
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Single quotes keep spaces and dollar signs literal for the shell; the path itself must not
// contain a single quote.
std::string quoted(const fs::path& path)
{
    return "'" + path.string() + "'";
}

Result install(const fs::path& prefix)
{
    return shell("bash " + quoted(kSourceDir / "scripts/install") + " " + quoted(kBuildDir) + " " + quoted(prefix));
}

Result uninstall(const fs::path& prefix)
{
    return shell("bash " + quoted(kSourceDir / "scripts/uninstall") + " " + quoted(prefix));
}

// Lists folders as well as files, by name and not by content. The directory must exist, or the
// iterator throws.
std::set<std::string> everythingUnder(const fs::path& dir)
{
    std::set<std::string> paths;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir))
        paths.insert(fs::relative(entry.path(), dir).string());
    return paths;
}

// A file that cannot be opened reads as "", so a missing one fails the caller's check on its text.
std::string slurp(const fs::path& path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(Install, puts_the_game_in_the_xdg_places_runs_from_there_and_uninstall_removes_exactly_that)
{
    // The space in the folder name makes a script that forgets to quote the prefix fail here.
    const fs::path prefix = fs::path(testsupport::scratchDir("install")) / "my prefix";
    // Somebody else's things under the same prefix, in folders the install also uses.
    fs::create_directories(prefix / "share/applications");
    std::ofstream(prefix / "share/applications/other.desktop") << "[Desktop Entry]\n";
    // Taken after the foreign file is in place, so it holds share, share/applications and
    // other.desktop.
    const std::set<std::string> before = everythingUnder(prefix);

    const Result installed = install(prefix);
    ASSERT_EQ(installed.exitCode, 0) << installed.output;
    const fs::path exe = prefix / "bin/tessarix";
    EXPECT_TRUE((fs::status(exe).permissions() & fs::perms::owner_exec) != fs::perms::none);
    EXPECT_TRUE(fs::exists(prefix / "share/tessarix/assets/fonts_60px/monstro38.fnt"));
    EXPECT_TRUE(fs::exists(prefix / "share/icons/hicolor/scalable/apps/tessarix.svg"));
    const std::string entry = slurp(prefix / "share/applications/tessarix.desktop");
    // The newline is part of the text searched for, so the value has to end right after the path.
    EXPECT_NE(entry.find("Exec=" + exe.string() + "\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("Icon=tessarix\n"), std::string::npos) << entry;

    // The installed game finds its installed assets (the audio paths name them).
    const fs::path data = fs::path(testsupport::scratchDir("install-data"));
    // As from a user's shell: without the tests' asset override.
    const Result played = shell("echo 'seconds 1\ndump' | env -u TESSARIX_ASSETS " + quoted(exe) +
                                " --headless --data " + quoted(data) + " --script -");
    ASSERT_EQ(played.exitCode, 0) << played.output;
    EXPECT_NE(played.output.find("\"scene\":\"MenuMain\""), std::string::npos) << played.output;
    // The installed program names its assets from its own bin folder without tidying the path, so
    // the ".." belongs in the expected text.
    EXPECT_NE(played.output.find((prefix / "bin/../share/tessarix/assets/sounds/").string()), std::string::npos)
        << played.output;

    // Installing again replaces the first install.
    const Result again = install(prefix);
    // The refusal to overwrite, tested below, must not apply to a file that an earlier install put
    // there.
    ASSERT_EQ(again.exitCode, 0) << again.output;

    const Result removed = uninstall(prefix);
    ASSERT_EQ(removed.exitCode, 0) << removed.output;
    // After two installs one uninstall has to be enough. Folders count too: a bin left empty would
    // show up here, while share/applications must survive with other.desktop in it.
    EXPECT_EQ(everythingUnder(prefix), before);
    // Only the message is checked for the second uninstall, not its exit code.
    EXPECT_NE(uninstall(prefix).output.find("nothing to uninstall"), std::string::npos);
}

TEST(Install, refuses_to_overwrite_a_file_it_did_not_install)
{
    const fs::path prefix = fs::path(testsupport::scratchDir("install-foreign"));
    fs::create_directories(prefix / "bin");
    std::ofstream(prefix / "bin/tessarix") << "someone else's\n";

    const Result refused = install(prefix);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.output.find("was not installed by tessarix"), std::string::npos) << refused.output;
    EXPECT_EQ(slurp(prefix / "bin/tessarix"), "someone else's\n");
    // No share folder appears, so the refusal has to come before anything is copied.
    EXPECT_EQ(everythingUnder(prefix), (std::set<std::string>{"bin", "bin/tessarix"}));
}

} // namespace
