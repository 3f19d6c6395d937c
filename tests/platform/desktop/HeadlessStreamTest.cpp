// The headless executable as another program drives it: lines run as they arrive on a pipe, the
// answers come back at once, and signals stop it promptly with the shell's exit codes.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "support/ScratchDir.h"

namespace {

using Clock = std::chrono::steady_clock;

// A stopped run exits within this (about 0.1 s on a quiet machine; over a second was seen under a
// parallel ctest on a loaded machine); one that ignored the signal would run its million game
// frames for about ten seconds. Under the sanitizers the leak check at exit alone takes longer.
#ifdef __SANITIZE_ADDRESS__
constexpr double kPromptSeconds = 3.0;
#else
constexpr double kPromptSeconds = 2.0;
#endif

// tessarix --headless with a pipe on each side.
class Child {
public:
    explicit Child(const std::vector<std::string>& args)
    {
        int in[2], out[2], err[2];
        if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) {
            ADD_FAILURE() << "no pipes";
            return;
        }
        std::vector<std::string> copies = args;
        std::string program = TESSARIX_EXECUTABLE;
        std::vector<char*> argv{program.data()};
        for (std::string& arg : copies)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        mPid = fork();
        if (mPid == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            dup2(err[1], 2);
            for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
                close(fd);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        close(err[1]);
        mIn = in[1];
        mOut = out[0];
        mErr = err[0];
    }
    ~Child()
    {
        if (mPid > 0 && !mExited) {
            kill(mPid, SIGKILL);
            waitpid(mPid, nullptr, 0);
        }
        for (int fd : {mIn, mOut, mErr})
            if (fd >= 0)
                close(fd);
    }

    void send(const std::string& text)
    {
        ASSERT_EQ(write(mIn, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    void closeInput()
    {
        close(mIn);
        mIn = -1;
    }

    // One line of standard output, waiting at most `seconds`; "" on time-out or end.
    std::string readLine(double seconds)
    {
        const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
        while (true) {
            const std::size_t newline = mPending.find('\n');
            if (newline != std::string::npos) {
                std::string line = mPending.substr(0, newline);
                mPending.erase(0, newline + 1);
                return line;
            }
            if (Clock::now() >= deadline)
                return {};
            pollfd ready{mOut, POLLIN, 0};
            if (poll(&ready, 1, 20) <= 0)
                continue;
            char chunk[65536];
            const ssize_t count = read(mOut, chunk, sizeof chunk);
            if (count <= 0)
                return {};
            mPending.append(chunk, static_cast<std::size_t>(count));
        }
    }

    // The exit code, waiting at most `seconds`; -1 on time-out, 128 + signal when killed by one.
    int wait(double seconds)
    {
        const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
        int status = 0;
        while (Clock::now() < deadline) {
            if (waitpid(mPid, &status, WNOHANG) == mPid) {
                mExited = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return -1;
    }

    std::string errors()
    {
        std::string text;
        char chunk[4096];
        fcntl(mErr, F_SETFL, O_NONBLOCK);
        ssize_t n = 0;
        while ((n = read(mErr, chunk, sizeof chunk)) > 0)
            text.append(chunk, static_cast<std::size_t>(n));
        return text;
    }

    pid_t pid() const { return mPid; }

private:
    pid_t mPid = -1;
    int mIn = -1, mOut = -1, mErr = -1;
    std::string mPending; // read from standard output, not yet returned as a line
    bool mExited = false;
};

// The settings file is a sound database with no transaction left open.
void expectFlushedStore(const std::string& dir)
{
    const std::string path = dir + "/settings.db";
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    EXPECT_FALSE(std::filesystem::exists(path + "-journal")) << "a save was left half done";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "SELECT count(*) FROM kv", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST(HeadlessStream, a_program_on_a_pipe_plays_line_by_line)
{
    const std::string data = testsupport::scratchDir("stream-data");
    Child child({"--headless", "--seed", "3", "--data", data, "--script", "-"});
    // Each answer comes while the pipe is still open: nothing waits for the end of the script.
    child.send("dump\n");
    const std::string first = child.readLine(10.0);
    EXPECT_NE(first.find("\"frame\":1"), std::string::npos) << first;
    child.send("frames 4\ndump\n");
    const std::string second = child.readLine(10.0);
    EXPECT_NE(second.find("\"frame\":5"), std::string::npos) << second;
    child.closeInput();
    EXPECT_EQ(child.wait(10.0), 0) << child.errors();
}

TEST(HeadlessStream, signals_stop_a_run_promptly_with_the_shells_exit_codes)
{
    struct Case {
        int signal;
        int exitCode;
        const char* busyWith; // what the run does when the signal comes
    };
    const Case cases[] = {
        // A game's frames: undrawn, a menu's million frames would be over before the signal.
        {SIGTERM, 143, "game 13 zen\nframes 1000000\n"},
        {SIGINT, 130, "game 13 zen\nframes 1000000\n"},
        // The autoplayer plans a move between frames: a day of it must stop as promptly.
        {SIGINT, 130, "game 13 zen\nautoplay 86400\n"},
        {SIGTERM, 143, ""}, // waiting on a quiet pipe
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(strsignal(c.signal)) +
                     (*c.busyWith ? " in " + std::string(c.busyWith) : " on a quiet pipe"));
        const std::string data = testsupport::scratchDir("signal-data");
        Child child({"--headless", "--data", data, "--script", "-"});
        child.send("dump\n");
        ASSERT_NE(child.readLine(10.0), "") << child.errors(); // booted
        child.send(c.busyWith);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const auto sent = Clock::now();
        kill(child.pid(), c.signal);
        EXPECT_EQ(child.wait(5.0), c.exitCode) << child.errors();
        EXPECT_LT(std::chrono::duration<double>(Clock::now() - sent).count(), kPromptSeconds);
        expectFlushedStore(data);
    }
}

TEST(HeadlessStream, an_endless_line_is_refused_at_its_number)
{
    const std::string data = testsupport::scratchDir("zero-data");
    Child child({"--headless", "--data", data, "--script", "/dev/zero"});
    EXPECT_EQ(child.wait(10.0), 2);
    const std::string said = child.errors();
    EXPECT_NE(said.find("/dev/zero:1: the line is longer than 4096 bytes"), std::string::npos) << said;
}

TEST(HeadlessStream, a_recording_that_cannot_be_written_at_the_end_fails_the_run)
{
    const std::string data = testsupport::scratchDir("record-lost-data");
    const std::string folder = testsupport::scratchDir("record-lost");
    Child child({"--headless", "--data", data, "--record", folder + "/run.txt", "--script", "-"});
    child.send("dump\n");
    ASSERT_NE(child.readLine(10.0), "") << child.errors();
    std::filesystem::remove_all(folder); // the folder goes while the game plays
    child.closeInput();
    EXPECT_EQ(child.wait(10.0), 1);
    const std::string said = child.errors();
    EXPECT_NE(said.find("cannot write the recording '" + folder + "/run.txt'"), std::string::npos) << said;
    EXPECT_NE(said.find("the run is not recorded"), std::string::npos) << said;
}

// A program that writes far ahead of what it reads: a burst of frame-and-dump pairs larger than
// the pipe holds, its answers read as they come, standard error never read.
TEST(HeadlessStream, a_burst_of_dumps_is_answered_in_order_with_standard_error_unread)
{
    const int pairs = 1000;
    const std::string data = testsupport::scratchDir("burst-data");
    Child child({"--headless", "--size", "480x320", "--seed", "5", "--data", data, "--script", "-"});
    std::string burst = "game 2 zen\n";
    for (int i = 0; i < pairs; ++i)
        burst += "frames 1\ndump\n";
    std::thread writer([&] {
        child.send(burst);
        child.closeInput();
    });
    int answered = 0;
    std::string last;
    for (; answered < pairs; ++answered) {
        const std::string line = child.readLine(60.0);
        // `game` runs one frame after the boot frame; each pair adds one.
        if (line.find("\"frame\":" + std::to_string(answered + 3) + ",") == std::string::npos) {
            last = line;
            break;
        }
    }
    writer.join();
    EXPECT_EQ(answered, pairs) << "answer " << answered + 1 << " was: " << last.substr(0, 200);
    EXPECT_EQ(child.wait(60.0), 0) << child.errors();
}

// Two copies on one data folder would each write back the totals they loaded, the last one's
// winning, and share one saved game: the second finds the folder in use, says so in one line and
// exits 1 without touching the store; once the first has ended, the folder is free again.
TEST(HeadlessStream, a_second_copy_on_the_same_data_folder_is_refused_while_the_first_runs)
{
    const std::string data = testsupport::scratchDir("stream-one-copy");
    const std::vector<std::string> args = {"--headless", "--data", data, "--script", "-"};
    Child first(args);
    first.send("game 1 zen\nframes 60\ndump\n");
    ASSERT_NE(first.readLine(30.0), "") << first.errors();

    Child second(args);
    second.send("game 2 zen\nframes 60\n");
    second.closeInput();
    EXPECT_EQ(second.wait(30.0), 1);
    const std::string said = second.errors();
    EXPECT_NE(said.find("is in use by another copy of the game (process "), std::string::npos) << said;
    EXPECT_NE(said.find("--data DIR"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;

    first.send("dump\n");
    const std::string state = first.readLine(30.0);
    EXPECT_NE(state.find("\"name\":\"APPETIZER\""), std::string::npos) << "the first copy plays on";
    first.closeInput();
    EXPECT_EQ(first.wait(30.0), 0) << first.errors();
    Child third(args);
    third.send("frames 1\n");
    third.closeInput();
    EXPECT_EQ(third.wait(30.0), 0) << third.errors();
}

} // namespace
