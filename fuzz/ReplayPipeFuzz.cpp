// Recordings replayed as scripts with a pipe's timing: the same bytes arrive in bursts of any
// size, or one byte at a time, while the game reads them line by line and plays every line.
//
// Input: the first byte picks the timing (0: one byte per write; else bursts of 1 to 4096 bytes
// drawn from it, with pauses that let the reader catch up mid-line), the rest is the script.
// Checks: the lines read through the trickling pipe are those read from the bytes whole; the game
// plays them to an end a script can have (done, or a bad line). The game goes on from one input
// to the next in one 800 x 480 window (a game that quit starts afresh), so a recording's window
// line is read as a comment.
// Lines that would name files (dump FILE, screenshot FILE) or run for long (frames, seconds,
// autoplay past a few seconds of play) are left to the other harnesses: the input is skipped
// for the game, the reader check still runs.

#include "driver/AppFactory.h"
#include "driver/Driver.h"
#include "driver/ProgramStart.h"
#include "driver/ScriptReader.h"
#include "driver/ScriptSource.h"
#include "engine/base/NumberParser.h"
#include "engine/director/Director.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t kMaxScriptBytes = 60000; // below a pipe's buffer, so a whole write never waits
constexpr double kMaxPlaySeconds = 5.0;

// Writes `bytes` into `fd` in the timing the first input byte picks, then closes it.
void trickle(int fd, std::string bytes, std::uint8_t timing)
{
    std::uint32_t state = timing * 2654435761u + 1;
    std::size_t at = 0;
    while (at < bytes.size()) {
        state = state * 1664525u + 1013904223u;
        const std::size_t burst = timing == 0 ? 1 : 1 + (state >> 8) % (timing % 2 ? 4096 : 64);
        const std::size_t count = std::min(burst, bytes.size() - at);
        const ssize_t written = ::write(fd, bytes.data() + at, count);
        if (written <= 0)
            break;
        at += static_cast<std::size_t>(written);
        if ((state >> 4) % 4 == 0)
            std::this_thread::yield(); // the reader may take half a line and wait for the rest
    }
    ::close(fd);
}

struct ReadLine {
    driver::ScriptSource::Status status;
    std::string text;
    bool operator==(const ReadLine& other) const { return status == other.status && text == other.text; }
};

std::vector<ReadLine> readThroughPipe(const std::string& script, std::uint8_t timing, bool whole)
{
    int ends[2];
    if (::pipe(ends) != 0)
        std::abort();
    std::thread writer;
    if (whole) {
        if (::write(ends[1], script.data(), script.size()) != static_cast<ssize_t>(script.size()))
            std::abort();
        ::close(ends[1]);
    } else {
        writer = std::thread(trickle, ends[1], script, timing);
    }
    driver::ScriptSource source(ends[0]);
    std::vector<ReadLine> lines;
    std::string text;
    while (true) {
        const driver::ScriptSource::Status status = source.next(text);
        lines.push_back({status, text});
        if (status != driver::ScriptSource::Status::Line)
            break;
    }
    // Drain what the reader left (after a too-long line), so the writer never blocks.
    char rest[4096];
    while (::read(ends[0], rest, sizeof rest) > 0) {
    }
    if (writer.joinable())
        writer.join();
    ::close(ends[0]);
    return lines;
}

// The game keeps running from one input to the next, in one window: a recording's window line
// (which only a game not yet started takes) becomes a comment, so the lines keep their numbers.
std::string inTheOpenWindow(const std::string& script)
{
    std::string out;
    std::size_t start = 0;
    while (start < script.size()) {
        std::size_t end = script.find('\n', start);
        end = end == std::string::npos ? script.size() : end + 1;
        const std::string line = script.substr(start, end - start);
        out += line.rfind("window", 0) == 0 ? "#" + line : line;
        start = end;
    }
    return out;
}

bool playsBriefly(const std::string& script)
{
    for (const driver::ScriptLine& line : driver::ScriptReader::split(script)) {
        if ((line.command == "dump" || line.command == "screenshot") && !line.args.empty())
            return false;
        if (line.args.empty())
            continue;
        const std::string& amount = line.args[0];
        if (line.command == "frames" &&
            !eng::NumberParser::whole(amount, 0, static_cast<long long>(kMaxPlaySeconds * 60)))
            return false;
        if ((line.command == "seconds" || line.command == "autoplay") &&
            !eng::NumberParser::real(amount, 0.0, kMaxPlaySeconds))
            return false;
    }
    return true;
}

class Game {
public:
    Game()
    {
        char dir[] = "/tmp/tessarix-fuzz-replay-XXXXXX";
        mDataDir = ::mkdtemp(dir) ? dir : "/tmp";
    }

    driver::Driver& driver()
    {
        if (!mDriver) {
            driver::ProgramStart::prepare(mDataDir, 4.7f);
            driver::Driver::Options options;
            options.width = 800;
            options.height = 480;
            options.boot = driver::AppFactory::boot();
            options.out = &mDiscard;
            mDriver = std::make_unique<driver::Driver>(std::move(options));
        }
        return *mDriver;
    }

    // A game that quit, or sleeps in the background, is started afresh for the next input.
    void settle()
    {
        if (eng::Director::shared().hasEnded() || mDriver->inBackground())
            mDriver.reset();
        mDiscard.str({});
    }

private:
    std::string mDataDir;
    std::ostringstream mDiscard;
    std::unique_ptr<driver::Driver> mDriver;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size - 1 > kMaxScriptBytes)
        return 0;
    const std::uint8_t timing = data[0];
    const std::string script(reinterpret_cast<const char*>(data) + 1, size - 1);

    // However the bytes arrive, the reader gives the same lines.
    if (readThroughPipe(script, timing, false) != readThroughPipe(script, timing, true))
        std::abort();

    if (!playsBriefly(script))
        return 0;
    // Never destroyed: at exit the engine's singletons go first, and a driver must not outlive them.
    static Game& game = *new Game;
    driver::Driver& driver = game.driver();
    int ends[2];
    if (::pipe(ends) != 0)
        std::abort();
    std::thread writer(trickle, ends[1], inTheOpenWindow(script), timing);
    driver::ScriptSource source(ends[0]);
    const driver::RunResult result = driver.run(source);
    char rest[4096];
    while (::read(ends[0], rest, sizeof rest) > 0) {
    }
    writer.join();
    ::close(ends[0]);
    // Done, or stopped at a bad line: nothing else may end a script read from a pipe.
    const int code = result.exitCode();
    if (code != 0 && code != 2)
        std::abort();
    game.settle();
    return 0;
}
