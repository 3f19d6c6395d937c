/*
 * Starts child processes and measures them from outside. XvfbServer launches an X server, learns
 * its display number through a pipe and stops it when destroyed, so it has to outlive the runs
 * that use its display. WindowMeasure::run starts the game on that display with stderr on a pipe,
 * lets it run, stops it with SIGTERM, and then joins the frame statistics it printed with the CPU
 * time the kernel reports at the wait.
 */
#include "WindowMeasure.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace benchtable {

namespace {

double secondsOf(const timeval& t)
{
    return t.tv_sec + t.tv_usec / 1e6;
}

// Returns only when the last write end is closed, or on a read error, so callers close their own
// copy before calling.
std::string readAll(int fd)
{
    std::string text;
    char buffer[4096];
    ssize_t got;
    while ((got = read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<size_t>(got));
    return text;
}

} // namespace

XvfbServer::XvfbServer()
{
    int displayFd[2];
    if (pipe(displayFd) != 0) {
        mProblem = "no pipe";
        return;
    }
    mPid = fork();
    if (mPid == 0) {
        close(displayFd[0]);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 1);
        dup2(quiet, 2);
        const std::string fd = std::to_string(displayFd[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "2048x1536x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(displayFd[1]);
    // Xvfb writes its display number once it takes connections; nothing when it could not start.
    const std::string number = readAll(displayFd[0]);
    close(displayFd[0]);
    if (mPid < 0 || number.empty() || number[0] < '0' || number[0] > '9') {
        mProblem = "Xvfb could not be started (make setup installs it)";
        return;
    }
    // The number ends at the newline: "99\n" becomes ":99".
    mDisplay = ":" + number.substr(0, number.find('\n'));
}

XvfbServer::~XvfbServer()
{
    // A pid of -1 means nothing was started, and kill(-1) would signal other processes.
    if (mPid > 0) {
        kill(mPid, SIGTERM);
        waitpid(mPid, nullptr, 0);
    }
}

WindowMeasure WindowMeasure::run(const std::string& display, const std::vector<std::string>& args, double runSeconds)
{
    WindowMeasure measure;
    char dataDir[] = "/tmp/tessarix-windowbench-XXXXXX";
    int err[2];
    if (!mkdtemp(dataDir) || pipe(err) != 0) {
        measure.problem = "no scratch folder";
        return measure;
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        close(err[0]);
        dup2(err[1], 2);
        setenv("DISPLAY", display.c_str(), 1);
        std::vector<std::string> words = {TESSARIX_EXECUTABLE, "--stats", "--data", dataDir};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        // The pointers lead into `words`, which must not change from here to execv.
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(err[1]);
    std::this_thread::sleep_for(std::chrono::duration<double>(runSeconds));
    kill(child, SIGTERM);
    // Read before the wait: a child blocked on a full pipe could not exit, and wait4 would then
    // never return.
    const std::string said = readAll(err[0]);
    close(err[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    // The clock runs from before the fork to after the exit, so the percentage covers start-up and
    // shutdown as the CPU time does.
    measure.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    measure.cpuSeconds = secondsOf(usage.ru_utime) + secondsOf(usage.ru_stime);
    std::remove((std::string(dataDir) + "/settings.db").c_str());
    std::remove((std::string(dataDir) + "/tessarix.lock").c_str()); // the one-copy lock
    rmdir(dataDir);

    const size_t at = said.find("frames: ");
    if (at == std::string::npos) {
        measure.problem = "the game printed no frame statistics";
        return measure;
    }
    const int read =
        std::sscanf(said.c_str() + at,
                    "frames: %ld drawn, %ld skipped as unchanged, %ld steps in %*f s; interval p50 %lf p95 %lf "
                    "p99 %lf max %lf ms, %ld over",
                    &measure.drawn, &measure.skippedUnchanged, &measure.steps, &measure.p50Ms, &measure.p95Ms,
                    &measure.p99Ms, &measure.maxMs, &measure.overOneStep);
    // %*f is skipped and not counted, so a full line gives 8. The three counts are enough; without
    // the intervals the percentiles stay 0.
    measure.ok = read >= 3;
    if (!measure.ok)
        measure.problem = "unreadable frame statistics";
    return measure;
}

} // namespace benchtable
