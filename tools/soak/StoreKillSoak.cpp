// Kills a process that keeps saving a game's result, over and over at random moments, and checks
// after every kill that the store opens and holds exactly one whole save: the game's saves write
// several keys at once (a level's score and coverage, the overall totals), and a mix of an old and
// a new save would be corrupt progress.
//
// With --game EXE it kills the running game instead (GameKillSoak): the executable plays
// autoplayed games on the folder, and every start after a kill must resume the last whole record.
//
// Usage: store_kill_soak [--kills N] [--seed S] [--dir DIR] [--game EXE]
// Prints one line per 100 kills and a summary; exit 0 when every kill left a whole save.

#include "GameKillSoak.h"

#include "engine/store/KeyValueStore.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The keys one save writes, as the game's level result and overall statistics do.
struct Save {
    static void write(eng::KeyValueStore& store, int n)
    {
        store.setIntegerForKey("LVL_SCORE_INDEX_3_TYPE_1_SEC_240", n * 100);
        store.setIntegerForKey("LVL_COVER_INDEX_3_TYPE_1_SEC_240", n % 101);
        store.setIntegerForKey("KEY_OVERALL_SCORE", n * 100);
        store.setFloatForKey("KEY_OVERALL_TIME", static_cast<float>(n) * 0.5f);
        store.setStringForKey("SOAK_SAVE", "save " + std::to_string(n));
    }
    // The save number the store holds, or -1 when its keys do not belong to one save.
    static int read(const eng::KeyValueStore& store)
    {
        const int n = store.getIntegerForKey("KEY_OVERALL_SCORE", 0) / 100;
        const bool whole = store.getIntegerForKey("LVL_SCORE_INDEX_3_TYPE_1_SEC_240", 0) == n * 100 &&
                           store.getIntegerForKey("LVL_COVER_INDEX_3_TYPE_1_SEC_240", 0) == n % 101 &&
                           store.getFloatForKey("KEY_OVERALL_TIME", 0.0f) == static_cast<float>(n) * 0.5f &&
                           store.getStringForKey("SOAK_SAVE", "save 0") == "save " + std::to_string(n);
        return whole ? n : -1;
    }
};

[[noreturn]] void saveForever(const std::string& path, int first, int reportFd)
{
    eng::KeyValueStore store(path);
    for (int n = first;; ++n) {
        Save::write(store, n);
        if (!store.flush())
            _exit(3);
        if (write(reportFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n))
            _exit(4);
    }
}

int usage(const char* message)
{
    std::fprintf(stderr,
                 "store_kill_soak: %s\nusage: store_kill_soak [--kills N] [--seed S] [--dir DIR] [--game EXE]\n",
                 message);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // Progress lines reach a log as they are printed.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    long kills = 1000;
    unsigned long seed = 1;
    std::string dir;
    std::string game;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc)
            return usage(("missing value after " + flag).c_str());
        char* end = nullptr;
        const char* value = argv[++i];
        if (flag == "--kills") {
            kills = std::strtol(value, &end, 10);
            if (*end || kills < 1 || kills > 1000000)
                return usage("--kills takes a whole number from 1 to 1000000");
        } else if (flag == "--seed") {
            seed = std::strtoul(value, &end, 10);
            if (*end)
                return usage("--seed takes a whole number");
        } else if (flag == "--dir") {
            dir = value;
        } else if (flag == "--game") {
            game = value;
        } else {
            return usage(("unknown flag " + flag).c_str());
        }
    }
    char scratch[] = "/tmp/tessarix-store-soak-XXXXXX";
    const bool ownDir = dir.empty();
    if (ownDir) {
        if (!mkdtemp(scratch))
            return usage("cannot make a scratch folder in /tmp");
        dir = scratch;
    }
    const std::string path = dir + "/settings.db";
    if (!game.empty()) {
        const long failed = soak::runGameKills(game, dir, kills, seed);
        if (ownDir)
            std::filesystem::remove_all(dir);
        return failed == 0 ? 0 : 1;
    }
    std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
    std::uniform_int_distribution<int> delayMicros(0, 20000);

    int expected = 0; // the last save a child reported done
    long failures = 0;
    for (long kill = 1; kill <= kills; ++kill) {
        int ends[2];
        if (pipe(ends) != 0)
            return usage("pipe failed");
        const pid_t child = fork();
        if (child < 0)
            return usage("fork failed");
        if (child == 0) {
            close(ends[0]);
            saveForever(path, expected + 1, ends[1]);
        }
        close(ends[1]);
        usleep(static_cast<useconds_t>(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        int reported = expected;
        for (int n; read(ends[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n);)
            reported = n;
        close(ends[0]);
        if (WIFEXITED(status)) {
            std::fprintf(stderr, "kill %ld: the saving process stopped by itself (code %d)\n", kill,
                         WEXITSTATUS(status));
            ++failures;
        }

        eng::KeyValueStore store(path);
        const int held = store.isPersistent() ? Save::read(store) : -2;
        // The store may hold one save more than reported: killed between commit and report.
        if (held < reported || held > reported + 1) {
            std::fprintf(stderr, "kill %ld (seed %lu): store holds %s, expected save %d or %d\n", kill, seed,
                         held == -1   ? "a mix of two saves"
                         : held == -2 ? "nothing readable"
                                      : std::to_string(held).c_str(),
                         reported, reported + 1);
            ++failures;
        }
        expected = held > 0 ? held : expected;
        if (kill % 100 == 0)
            std::printf("%ld kills, last whole save %d\n", kill, held);
    }
    std::printf("%ld kills, %ld saves, %ld failures\n", kills, static_cast<long>(expected), failures);
    if (ownDir) {
        std::remove(path.c_str());
        std::remove((path + "-journal").c_str());
        std::remove((path + "-wal").c_str());
        std::remove((path + "-shm").c_str());
        rmdir(dir.c_str());
    }
    return failures == 0 ? 0 : 1;
}
