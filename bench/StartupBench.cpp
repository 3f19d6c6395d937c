// Start-up as a player meets it: tessarix started as a process, timed from exec to its first
// drawn frame and to the first screen that takes input (the main menu, its fade-in done),
// beside the floor - a bare SDL2 + GLES 1.1 program (floor/BareGlesStart.cpp) from exec to its
// first frame. `x_floor` is how many times the floor's time ours takes. Headless on the offscreen
// driver, as the tests run; the script comes through a pipe, a dump after every frame. The
// child's output is closed once the screen is found, so the rest of its script ends it.
// Then the cost of one headless frame in a running game, finished (the GL work done).

#include "driver/Driver.h"
#include "engine/files/FileUtils.h"
#include "engine/gfx/GlesRenderer.h"
#include "engine/store/KeyValueStore.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

const std::string& scratchDir()
{
    static const std::string dir = [] {
        char pattern[] = "/tmp/tessarix-startbench-XXXXXX";
        const char* made = mkdtemp(pattern);
        return std::string(made ? made : "/tmp");
    }();
    return dir;
}

// A child process with its stdin and stdout on pipes.
class Child {
public:
    Child(const std::string& program, const std::vector<std::string>& args) : mStart(Clock::now())
    {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0)
            return;
        std::vector<std::string> copies = args;
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (std::string& arg : copies)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        mStart = Clock::now();
        mPid = fork();
        if (mPid == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            close(in[1]);
            close(out[0]);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        mIn = in[1];
        mOut = fdopen(out[0], "r");
    }
    ~Child()
    {
        if (mIn >= 0)
            close(mIn);
        if (mOut)
            std::fclose(mOut);
        if (mPid > 0) {
            int status = 0;
            waitpid(mPid, &status, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool ok() const { return mPid > 0 && mOut; }
    Clock::time_point started() const { return mStart; }
    void send(const std::string& text)
    {
        if (write(mIn, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
            std::perror("startup bench: writing to the child");
    }
    // One line of its output; empty at the end.
    std::string line()
    {
        std::string text;
        for (int c; (c = std::fgetc(mOut)) != EOF && c != '\n';)
            text.push_back(static_cast<char>(c));
        return text;
    }
    void closeInput()
    {
        close(mIn);
        mIn = -1;
    }

private:
    pid_t mPid = -1;
    int mIn = -1;
    FILE* mOut = nullptr;
    Clock::time_point mStart;
};

// Seconds from exec to the floor's first frame; negative when it failed.
double floorSeconds()
{
    Child floor(TESSARIX_FLOOR_EXECUTABLE, {});
    if (!floor.ok())
        return -1.0;
    const bool drew = floor.line() == "first frame";
    const double seconds = secondsSince(floor.started());
    return drew ? seconds : -1.0;
}

struct TessarixStart {
    double firstFrame = -1.0;
    double inputScreen = -1.0;
    long inputScreenFrame = 0;
};

// Exec to the first dump (written after the first frame) and to the first dump that shows an
// enabled menu item with no scene change fading.
TessarixStart tessarixStart()
{
    TessarixStart result;
    Child game(TESSARIX_EXECUTABLE, {"--headless", "--seed", "1", "--data", scratchDir(), "--script", "-"});
    if (!game.ok())
        return result;
    // The script goes in at once (it fits a pipe's buffer); each dump draws the frame as it is
    // and comes out flushed, so its arrival times the frame.
    std::string script = "dump\n";
    for (int frame = 0; frame < 300; ++frame)
        script += "frames 1\ndump\n";
    game.send(script);
    game.closeInput();
    for (int frame = 0; frame <= 300; ++frame) {
        const std::string text = game.line();
        if (text.empty())
            break;
        const nlohmann::json state = nlohmann::json::parse(text, nullptr, false);
        if (state.is_discarded())
            break;
        if (frame == 0)
            result.firstFrame = secondsSince(game.started());
        bool takesInput = !state.value("inTransition", true);
        bool anyEnabled = false;
        for (const auto& item : state.value("menuItems", nlohmann::json::array()))
            anyEnabled = anyEnabled || item.value("enabled", false);
        if (takesInput && anyEnabled) {
            result.inputScreen = secondsSince(game.started());
            result.inputScreenFrame = state.value("frame", 0L);
            break;
        }
    }
    return result;
}

// Each iteration starts tessarix and the floor once; the time is tessarix's.
void processStart(benchmark::State& state, bool toInputScreen)
{
    double floorTotal = 0.0, oursTotal = 0.0;
    long frames = 0;
    for (auto _ : state) {
        const double floor = floorSeconds();
        const TessarixStart ours = tessarixStart();
        const double seconds = toInputScreen ? ours.inputScreen : ours.firstFrame;
        if (floor < 0.0 || seconds < 0.0) {
            state.SkipWithError("tessarix or the floor program did not reach the frame (see stderr)");
            return;
        }
        state.SetIterationTime(seconds);
        floorTotal += floor;
        oursTotal += seconds;
        frames = ours.inputScreenFrame;
    }
    state.counters["floor_ms"] = floorTotal * 1e3 / static_cast<double>(state.iterations());
    state.counters["x_floor"] = oursTotal / floorTotal;
    if (toInputScreen)
        state.counters["frames"] = static_cast<double>(frames);
}

void BM_ProcessToFirstFrame(benchmark::State& state)
{
    processStart(state, false);
}
BENCHMARK(BM_ProcessToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ProcessToInputScreen(benchmark::State& state)
{
    processStart(state, true);
}
BENCHMARK(BM_ProcessToInputScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// One drawn frame of the running game (the main menu), finished: the driver waits for each
// frame's GL work itself.
void BM_HeadlessFrame(benchmark::State& state)
{
    eng::FileUtils::shared().setDataDir(scratchDir());
    eng::KeyValueStore::shared().reopen();
    driver::Driver::Options options;
    options.drawEveryFrame = true; // a drawn frame is what is timed
    driver::Driver driver(options);
    std::string error;
    if (!driver.boot(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    driver.advanceFrames(60);
    for (auto _ : state) {
        driver.advanceFrames(1);
        driver.renderer()->finish();
    }
    state.counters["drawCalls"] = driver.renderer()->drawCallsLastFrame();
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond)->UseRealTime()->MeasureProcessCPUTime();

} // namespace
