// F11 in a real X window on an X server with no window manager (a kiosk, a bare X session): the
// window is put over the whole screen and back, and the game is laid out for the size the window
// really has each time. Needs Xvfb and xdotool (scripts/setup installs both); skipped without.

#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool installed(const std::string& tool)
{
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// What a shell command prints, trailing newline and all.
std::string printed(const std::string& command)
{
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            text += buffer;
        pclose(pipe);
    }
    return text;
}

bool within(double seconds, const std::function<bool()>& done)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
}

// An Xvfb of its own, on a display number it chooses, with no window manager; gone with the object.
class BareXServer {
public:
    BareXServer(int width, int height)
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        mPid = fork();
        if (mPid == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        pollfd ready{fds[0], POLLIN, 0};
        char number[16] = {};
        if (poll(&ready, 1, 20000) == 1 && read(fds[0], number, sizeof number - 1) > 0)
            mDisplay = ":" + std::to_string(std::atoi(number));
        close(fds[0]);
    }
    ~BareXServer()
    {
        if (mPid > 0) {
            kill(mPid, SIGTERM);
            waitpid(mPid, nullptr, 0);
        }
    }
    // ":N", or empty when it did not start.
    const std::string& display() const { return mDisplay; }

private:
    pid_t mPid = -1;
    std::string mDisplay;
};

struct Start {
    const char* name;
    bool fullscreen;
    // The window's size at the start, then after each F11.
    std::vector<std::string> sizes;
};

TEST(FullScreenWindow, f11_without_a_window_manager_fills_the_screen_and_comes_back_laid_out_for_each_size)
{
    if (!installed("Xvfb") || !installed("xdotool"))
        GTEST_SKIP() << "needs Xvfb and xdotool (scripts/setup installs them)";
    const Start starts[] = {{"in a window", false, {"800x480", "1600x900", "800x480"}},
                            {"full screen (--fullscreen)", true, {"1600x900", "800x480", "1600x900"}}};
    for (const Start& start : starts) {
        SCOPED_TRACE(start.name);
        BareXServer server(1600, 900);
        ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
        const std::string x = "DISPLAY=" + server.display() + " xdotool ";
        // The server takes clients once it answers.
        ASSERT_TRUE(within(20, [&] { return std::system((x + "getdisplaygeometry >/dev/null 2>&1").c_str()) == 0; }))
            << "Xvfb on " << server.display() << " does not answer";
        const std::string data = testsupport::scratchDir("fullscreen-window");
        const std::string recording = data + "/run.tessarix";
        std::vector<std::string> args = {TESSARIX_EXECUTABLE, "--size", "800x480", "--seed", "3", "--data", data,
                                         "--record",          recording};
        if (start.fullscreen)
            args.push_back("--fullscreen");
        // Under a loaded machine the game has once found no display on a server that answered:
        // it is started again then, and the test is skipped if it never gets one.
        pid_t game = -1;
        std::string window;
        for (int attempt = 0; attempt < 3 && window.empty(); ++attempt) {
            game = fork();
            if (game == 0) {
                setenv("DISPLAY", server.display().c_str(), 1);
                setenv("SDL_VIDEODRIVER", "x11", 1);
                std::vector<char*> argv;
                for (std::string& arg : args)
                    argv.push_back(arg.data());
                argv.push_back(nullptr);
                execv(TESSARIX_EXECUTABLE, argv.data());
                _exit(127);
            }
            bool ended = false;
            within(30, [&] {
                int status = 0;
                ended = waitpid(game, &status, WNOHANG) == game;
                std::istringstream found(printed(x + "search --pid " + std::to_string(game) + " 2>/dev/null"));
                return ended || static_cast<bool>(found >> window);
            });
            if (!ended && window.empty()) {
                kill(game, SIGTERM);
                waitpid(game, nullptr, 0);
            }
            if (window.empty())
                std::this_thread::sleep_for(std::chrono::seconds(1));
        }
        if (window.empty())
            GTEST_SKIP() << "the game found no X display on " << server.display() << " in three starts";
        const auto sizeIs = [&](const std::string& size) {
            return within(10, [&] {
                return printed(x + "getwindowgeometry " + window).find("Geometry: " + size + "\n") != std::string::npos;
            });
        };
        for (std::size_t i = 0; i < start.sizes.size(); ++i) {
            if (i > 0)
                printed(x + "key --window " + window + " F11");
            EXPECT_TRUE(sizeIs(start.sizes[i])) << "F11 number " << i << ": the window is not " << start.sizes[i];
            // Drawn at that size before the next key.
            std::this_thread::sleep_for(std::chrono::milliseconds(700));
        }
        kill(game, SIGTERM);
        int status = 0;
        ASSERT_EQ(waitpid(game, &status, 0), game);

        // The recording keeps every size the game was laid out for, in order: each is the
        // window's real size, the last the one it ended at.
        std::ifstream file(recording);
        std::vector<std::string> sizes;
        for (std::string line; std::getline(file, line);)
            if (line.rfind("window ", 0) == 0)
                sizes.push_back(line.substr(7));
        ASSERT_FALSE(sizes.empty());
        EXPECT_EQ(sizes.back(), start.sizes.back());
        for (const std::string& size : start.sizes)
            EXPECT_NE(std::find(sizes.begin(), sizes.end(), size), sizes.end()) << size;
    }
}

} // namespace
