/*
 * Runs a chain of kill-and-restart rounds on one data folder. Each round reads the store, starts
 * the game as a child process, compares the state it reports with what was read, lets it play for
 * a random moment and kills it. What a round leaves in settings.db is what the next one reads. The
 * harness's own store objects live only before the child starts or after it has been waited for.
 * Script lines go down one pipe, and the state line to be judged comes back up another.
 */
#include "GameKillSoak.h"

#include "engine/store/KeyValueStore.h"
#include "savegame/SavedGameCodec.h"

#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <poll.h>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace soak {
namespace {

// The best scores the store keeps: every level in every mode and time, under the keys the game
// writes ("LVL_SCORE_INDEX_<100 · level>_TYPE_<mode>_SEC_<seconds>").
std::map<std::string, int> bestScores(const eng::KeyValueStore& store)
{
    std::map<std::string, int> scores;
    // Five pairs over 13 levels give 65 keys, the first being LVL_SCORE_INDEX_100_TYPE_1_SEC_240.
    const struct {
        int type;
        int seconds;
    } modes[] = {{1, 240}, {1, 360}, {1, 480}, {2, 0}, {3, 30}};
    for (int level = 1; level <= 13; ++level)
        for (const auto& mode : modes) {
            const std::string key = "LVL_SCORE_INDEX_" + std::to_string(level * 100) + "_TYPE_" +
                                    std::to_string(mode.type) + "_SEC_" + std::to_string(mode.seconds);
            // The default of 0 makes a score's first write count as a rise.
            scores[key] = store.getIntegerForKey(key, 0);
        }
    return scores;
}

struct Child {
    // Stays -1 when a pipe or the fork fails, which runGameKills tests for.
    pid_t pid = -1;
    int input = -1; // its script
    int output = -1; // its standard output
};

Child startGame(const std::string& exe, const std::string& dir, unsigned long seed)
{
    int in[2], out[2];
    Child child;
    if (pipe(in) != 0 || pipe(out) != 0)
        return child;
    child.pid = fork();
    if (child.pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        // If the child kept its own copy of in[1], it would never see the end of its script.
        close(in[1]);
        close(out[0]);
        // What the start said, for a failure to show.
        if (FILE* log = std::freopen((dir + "/last-start.log").c_str(), "w", stderr))
            (void)log;
        const std::string seedText = std::to_string(seed);
        execl(exe.c_str(), exe.c_str(), "--headless", "--data", dir.c_str(), "--seed", seedText.c_str(), "--script",
              "-", static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit ends the copied process without flushing the
        // harness's buffered output a second time.
        _exit(127);
    }
    // With out[1] still open here, firstLine would not see end of file when the child dies.
    close(in[0]);
    close(out[1]);
    child.input = in[1];
    child.output = out[0];
    return child;
}

// The first line the child prints, waiting up to a minute (a sanitizer build starts slowly).
std::string firstLine(int fd)
{
    std::string line;
    for (;;) {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, 60000) <= 0)
            return line;
        // One byte at a time, so nothing after the newline is taken. End of file or a read error
        // also ends the line, and the caller gets what came so far, perhaps nothing, which then
        // fails to parse.
        char c;
        if (read(fd, &c, 1) != 1 || c == '\n')
            return line;
        line.push_back(c);
    }
}

void send(const Child& child, const std::string& text)
{
    // Writing to a child that has died returns an error here, as runGameKills ignores SIGPIPE, and
    // the round goes on to its store check.
    const ssize_t written = write(child.input, text.data(), text.size());
    (void)written;
}

} // namespace

long runGameKills(const std::string& exe, const std::string& dir, long kills, unsigned long seed)
{
    // A killed child must not take the harness with it through a broken pipe.
    std::signal(SIGPIPE, SIG_IGN);
    // One generator draws the waits, levels and modes, but where in the child's work a kill lands
    // still depends on the machine's timing.
    std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
    std::uniform_int_distribution<int> playMillis(0, 400);
    std::uniform_int_distribution<int> levels(1, 13);
    const char* const modes[] = {"hunger", "zen", "time 4", "time 6", "time 8"};
    std::uniform_int_distribution<int> modeOf(0, 4);

    long failures = 0, resumed = 0, fresh = 0;
    for (long kill = 1; kill <= kills; ++kill) {
        std::map<std::string, int> before;
        SavedGame record;
        bool kept = false;
        {
            eng::KeyValueStore store(dir + "/settings.db");
            before = bestScores(store);
            const std::string text = store.getStringForKey("KEY_SAVED_GAME");
            std::string why;
            kept = !text.empty();
            if (kept && !SavedGameCodec::decode(text, record, why)) {
                std::fprintf(stderr, "kill %ld (seed %lu): the store holds a record that is not whole: %s\n", kill,
                             seed, why.c_str());
                // An undecodable record is a failure by itself. With kept cleared, the start is
                // then expected at the main menu, so one round can add two failures.
                ++failures;
                kept = false;
            }
        }

        // Each round plays differently: with seed 7 the first child gets 8, the second 9.
        const Child child = startGame(exe, dir, seed + static_cast<unsigned long>(kill));
        // A pid of -1 must not reach ::kill below, where it would mean every process the user may
        // signal. The added 1 keeps the result above zero even when no check had failed.
        if (child.pid < 0) {
            std::fprintf(stderr, "game kill soak: cannot start %s\n", exe.c_str());
            return failures + 1;
        }
        send(child, "seconds 1\ndump\n");
        const std::string line = firstLine(child.output);
        // The false turns parse exceptions off, so a bad line gives a discarded value to test.
        nlohmann::json state = nlohmann::json::parse(line, nullptr, false);
        std::string problem;
        if (state.is_discarded() || !state.is_object()) {
            int status = 0;
            // WNOHANG returns at once, with 0 while the child still runs.
            const pid_t ended = waitpid(child.pid, &status, WNOHANG);
            problem = ended != child.pid    ? "the start printed no state within a minute"
                      : WIFSIGNALED(status) ? "the start died of signal " + std::to_string(WTERMSIG(status))
                                            : "the start exited with code " + std::to_string(WEXITSTATUS(status));
            // Kept for a look; the next start writes its own.
            problem += " (its messages: " + dir + "/failed-start-" + std::to_string(kill) + ".log)";
            std::filesystem::copy_file(dir + "/last-start.log", dir + "/failed-start-" + std::to_string(kill) + ".log",
                                       std::filesystem::copy_options::overwrite_existing);
        } else if (kept) {
            const nlohmann::json& game = state["container"];
            // The order matters: the fields are read only once container is known to be an object.
            if (state["scene"] != "GameScene" || !game.is_object())
                problem = "the saved game was not resumed (scene " + state["scene"].dump() + ")";
            else if (game["score"] != record.score || game["playTime"].get<float>() != record.playTime ||
                     game["currentLevel"]["id"] != record.levelIndex || !game["isPaused"].get<bool>())
                problem = "the resumed game is not the saved one (score " + game["score"].dump() + " of " +
                          std::to_string(record.score) + ", play time " + game["playTime"].dump() + " of " +
                          std::to_string(record.playTime) + ")";
            // Counts rounds that began with a whole record, even if the comparison failed. A start
            // that printed no state counts as neither resumed nor fresh.
            ++resumed;
        } else {
            if (state["scene"] != "MenuMain")
                problem = "without a saved game the start is not the main menu (scene " + state["scene"].dump() + ")";
            ++fresh;
        }
        // Play on: the resumed game, or a new one of any level and mode.
        if (state.is_object() && state["scene"] == "GameScene")
            send(child, "autoplay 900\n");
        else
            send(child, "game " + std::to_string(levels(random)) + " " + modes[modeOf(random)] + "\nautoplay 900\n");
        usleep(static_cast<useconds_t>(playMillis(random)) * 1000);
        ::kill(child.pid, SIGKILL);
        // The wait makes sure the child is gone before the store is opened again below.
        int status = 0;
        waitpid(child.pid, &status, 0); // fails harmlessly when the start already ended
        // Left open, these would use up two descriptors a round.
        close(child.input);
        close(child.output);

        {
            eng::KeyValueStore store(dir + "/settings.db");
            // A score of 500 before the start and 300 now is a fall, while an equal or higher one
            // passes.
            for (const auto& [key, score] : bestScores(store))
                if (score < before[key]) {
                    problem += (problem.empty() ? "" : "; ") + key + " fell from " + std::to_string(before[key]) +
                               " to " + std::to_string(score);
                }
        }
        if (!problem.empty()) {
            std::fprintf(stderr, "kill %ld (seed %lu): %s\n", kill, seed, problem.c_str());
            // Faults joined in one problem text count as a single failure.
            ++failures;
        }
        if (kill % 100 == 0)
            std::printf("%ld game kills: %ld resumed, %ld at the main menu, %ld failures\n", kill, resumed, fresh,
                        failures);
    }
    std::printf("%ld game kills, %ld resumed a saved game, %ld started at the main menu, %ld failures\n", kills,
                resumed, fresh, failures);
    return failures;
}

} // namespace soak
