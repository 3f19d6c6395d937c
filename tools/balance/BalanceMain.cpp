// `make balance`: every level in every mode played N times by the autoplayer in the game's model
// (no scene, no GL), seeded, in parallel processes, summed up as a Markdown and a CSV table and a
// chart.
//
// Usage: balance --out DIR [--runs N] [--jobs J] [--levels L]
//   --runs N    games per level and mode (default 5)
//   --jobs J    games played at once, one process each (default: the cores)
//   --levels L  only the first L levels (default all)

#include "BalanceChart.h"
#include "BalanceGame.h"
#include "BalanceReport.h"
#include "GameResult.h"

#include "engine/base/NumberParser.h"
#include "levels/LevelsContainer.h"
#include "levels/LevelsLoader.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

struct Job {
    int level;
    const char* mode;
    unsigned seed;
};

// Seeds whose low bits differ too: the figure draw takes lrand48() modulo the figure count, and for
// a count of 8 that keeps only bits the seed's low four bits decide.
unsigned seedOf(int level, int mode, long run)
{
    unsigned long long x = static_cast<unsigned long long>(level) * 1000003ull + mode * 7919ull + run + 1;
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdull;
    x ^= x >> 33;
    return static_cast<unsigned>(x & 0x7fffffff);
}

int usage(const std::string& message)
{
    std::fprintf(stderr, "balance: %s\nusage: balance --out DIR [--runs N] [--jobs J] [--levels L]\n", message.c_str());
    return 2;
}

bool writeFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

// Plays one game in a child process and hands its result line back through a pipe; a child that
// crashes costs that game only.
pid_t startGame(const Job& job, int& readEnd)
{
    int ends[2];
    if (pipe(ends) != 0)
        return -1;
    const pid_t child = fork();
    if (child != 0) {
        close(ends[1]);
        readEnd = ends[0];
        return child;
    }
    close(ends[0]);
    balance::GameResult result;
    std::string error;
    if (!balance::BalanceGame::play(*LevelsContainer::singleton(), job.level, job.mode, job.seed, result, error)) {
        std::fprintf(stderr, "balance: level %d %s seed %u did not start: %s\n", job.level, job.mode, job.seed,
                     error.c_str());
        _exit(4);
    }
    const std::string line = result.toLine() + "\n";
    if (write(ends[1], line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        _exit(5);
    _exit(0);
}

} // namespace

int main(int argc, char** argv)
{
    std::string out;
    long runs = 5, jobs = std::max(1u, std::thread::hardware_concurrency()), levels = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc)
            return usage("missing value after " + flag);
        const std::string value = argv[++i];
        std::optional<long long> number = eng::NumberParser::whole(value, 1, 100000);
        if (flag == "--out")
            out = value;
        else if (flag == "--runs" && number)
            runs = *number;
        else if (flag == "--jobs" && number)
            jobs = *number;
        else if (flag == "--levels" && number)
            levels = *number;
        else
            return usage("unknown flag or bad number: " + flag + " " + value);
    }
    if (out.empty())
        return usage("--out DIR is required");
    mkdir(out.c_str(), 0755);
    // The chart draws on this thread: the rasteriser's worker pools would only compete.
    setenv("LP_NUM_THREADS", "0", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    std::vector<std::string> names;
    for (LevelsLoader* level : LevelsContainer::singleton()->mLevels)
        names.push_back(level->mName);
    const int levelCount = levels > 0 ? std::min<int>(levels, names.size()) : static_cast<int>(names.size());
    std::vector<Job> queue;
    const char* const modes[] = {"hunger", "zen", "time"};
    for (int level = 1; level <= levelCount; ++level)
        for (int m = 0; m < 3; ++m)
            for (long run = 0; run < runs; ++run)
                queue.push_back({level, modes[m], seedOf(level, m, run)});

    const auto started = std::chrono::steady_clock::now();
    std::vector<balance::GameResult> results;
    std::map<pid_t, std::pair<Job, int>> running;
    size_t next = 0;
    int failed = 0;
    while (next < queue.size() || !running.empty()) {
        while (next < queue.size() && static_cast<long>(running.size()) < jobs) {
            int readEnd = -1;
            const pid_t child = startGame(queue[next], readEnd);
            if (child < 0)
                return usage("cannot start a game process");
            running[child] = {queue[next++], readEnd};
        }
        int status = 0;
        const pid_t done = wait(&status);
        if (done < 0)
            break;
        auto it = running.find(done);
        if (it == running.end())
            continue;
        std::string line;
        char buffer[256];
        for (ssize_t n; (n = read(it->second.second, buffer, sizeof buffer)) > 0;)
            line.append(buffer, n);
        close(it->second.second);
        balance::GameResult result;
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && balance::GameResult::fromLine(line, result)) {
            results.push_back(result);
        } else {
            const Job& job = it->second.first;
            std::fprintf(stderr, "balance: level %d %s seed %u failed (status %d)\n", job.level, job.mode, job.seed,
                         status);
            ++failed;
        }
        running.erase(it);
        if (results.size() % 20 == 0)
            std::fprintf(stderr, "balance: %zu of %zu games\n", results.size(), queue.size());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    const std::vector<balance::ReportRow> rows = balance::BalanceReport::summarise(results, names);
    const std::string markdown = balance::BalanceReport::markdown(rows, static_cast<int>(runs));
    bool ok = writeFile(out + "/balance.md", markdown) &&
              writeFile(out + "/balance.csv", balance::BalanceReport::csv(rows)) &&
              writeFile(out + "/games.csv", balance::BalanceReport::rawCsv(results));
    double gameSeconds = 0;
    for (const auto& r : results)
        gameSeconds += r.seconds;
    const std::string chartError = balance::BalanceChart::write(rows, static_cast<int>(runs), out + "/balance.png");
    if (!chartError.empty())
        std::fprintf(stderr, "balance: no chart: %s\n", chartError.c_str());
    std::printf("%s\n%zu games (%d failed) in %.1f s wall, %.0f s of game time: %.0fx real time over %ld processes\n"
                "wrote %s/balance.md, balance.csv, games.csv, balance.png\n",
                markdown.c_str(), results.size(), failed, seconds, gameSeconds, gameSeconds / seconds, jobs,
                out.c_str());
    return ok && failed == 0 && chartError.empty() ? 0 : 1;
}
