// The headless tour that `make play` runs without a display: every screen, one screenshot each.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

TEST(Tour, visits_every_screen_and_lists_a_screenshot_of_each)
{
    // A build folder of its own, so the tour does not replace the real build's screenshots.
    const fs::path build = testsupport::scratchDir("tour");
    // The script gets this scratch folder as its build folder, so the executable is linked into
    // it.
    fs::create_symlink(TESSARIX_EXECUTABLE, build / "tessarix");
    const fs::path script = fs::path(TESSARIX_TEST_SOURCE_DIR) / ".." / ".." / ".." / "scripts" / "tour";

    // The single quotes keep paths with spaces whole, and 2>&1 puts the script's errors into the
    // text shown on failure.
    const std::string command = "bash '" + script.string() + "' '" + build.string() + "' --device phone-small 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    // Read until fread returns 0, so that the script has closed its output before pclose waits for
    // it.
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    const int status = pclose(pipe);
    // WEXITSTATUS means something only after a normal exit, so WIFEXITED is tested first.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;

    const char* stops[] = {"01-splash",          "02-main-menu", "03-time-attack",
                           "04-level-selection", "05-game-tip",  "06-game",
                           "07-pause",           "08-tutorial",  "09-tutorial-next-page",
                           "10-back-in-game",    "11-summary",   "12-main-menu-again",
                           "13-refused-trace",   "14-message",   "15-message-resting"};
    for (const char* stop : stops) {
        const fs::path shot = build / "tour" / (std::string(stop) + ".png");
        // A missing screenshot counts as 0 bytes, because file_size would throw and end the loop
        // before the other stops are checked.
        EXPECT_GT(fs::exists(shot) ? fs::file_size(shot) : 0u, 1000u) << stop;
        EXPECT_NE(output.find(shot.string()), std::string::npos) << output;
    }
}

} // namespace
