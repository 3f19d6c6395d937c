// Runs the real tessarix executable headless, as a CI job or a developer would.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "savegame/SavedGameCodec.h"
#include "support/ReplayedState.h"
#include "support/ScratchDir.h"

#include <nlohmann/json.hpp>

namespace {

// An exit code of -1 means that the child did not exit by itself, or that its files could not be
// set up.
struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
    long peakKb = 0; // the child's peak resident memory
};

// A file that can't be opened gives an empty text, not an error.
std::string slurp(const std::string& path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Runs the executable once and waits for it to end. The input goes in through a pipe, while both
// outputs go to temporary files, so the child can't block on a full output pipe while the parent
// waits.
Outcome runTessarix(const std::vector<std::string>& args, const std::string& input)
{
    // mkstemp writes the chosen name over the X's, so these must be arrays that can be changed.
    char outPath[] = "/tmp/tessarix-exe-out-XXXXXX";
    char errPath[] = "/tmp/tessarix-exe-err-XXXXXX";
    const int outFd = mkstemp(outPath);
    const int errFd = mkstemp(errPath);
    int inPipe[2];
    if (outFd < 0 || errFd < 0 || pipe(inPipe) != 0) {
        // An ASSERT can't be used here, because it returns nothing and this function must return
        // an Outcome.
        ADD_FAILURE() << "cannot set up the child's files";
        return {};
    }

    // execv wants writable char pointers ended by a null. They point into program and copies, so
    // neither may change or go away before the call.
    std::vector<char*> argv;
    std::string program = TESSARIX_EXECUTABLE;
    argv.push_back(program.data());
    std::vector<std::string> copies = args;
    for (std::string& arg : copies)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child == 0) {
        dup2(inPipe[0], 0);
        dup2(outFd, 1);
        dup2(errFd, 2);
        // While the child held this end open, its own read of standard input would never reach the
        // end.
        close(inPipe[1]);
        execv(program.c_str(), argv.data());
        // Reached only when execv fails. _exit keeps the forked copy of the test program from
        // running its exit handlers.
        _exit(127);
    }
    close(inPipe[0]);
    // Scripts here are far smaller than a pipe's buffer.
    if (write(inPipe[1], input.data(), input.size()) != static_cast<ssize_t>(input.size()))
        ADD_FAILURE() << "cannot hand the script to the child";
    // This closes the last write end, which is how a child reading its script from "-" learns that
    // the script is over.
    close(inPipe[1]);
    int status = 0;
    rusage usage{};
    // wait4 gives the usage of this one child. The total for all children would keep the largest
    // peak of any earlier run.
    wait4(child, &status, 0, &usage);
    close(outFd);
    close(errFd);

    Outcome outcome;
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.peakKb = usage.ru_maxrss;
    outcome.out = slurp(outPath);
    outcome.err = slurp(errPath);
    unlink(outPath);
    unlink(errPath);
    return outcome;
}

// Headless runs keep their saved settings out of the user's own data dir.
struct ScratchDataDir {
    std::string path = testsupport::scratchDir("exe-data");
};

TEST(Executable, headless_script_from_standard_input)
{
    const ScratchDataDir data;
    const Outcome ok =
        runTessarix({"--headless", "--seed", "7", "--data", data.path, "--script", "-"}, "frames 2\ndump\n");
    EXPECT_EQ(ok.exitCode, 0) << ok.err;
    EXPECT_NE(ok.out.find("\"scene\":\"SplashScene\""), std::string::npos) << ok.out;
    // The frame run at start-up counts too: 1 + 2 = 3.
    EXPECT_NE(ok.out.find("\"frame\":3"), std::string::npos) << ok.out;
}

TEST(Executable, exit_codes)
{
    const ScratchDataDir data;
    struct Case {
        std::vector<std::string> args;
        const char* script;
        int exitCode;
        std::string err; // expected on stderr
    };
    std::ofstream(data.path + "/script.txt") << "frames 1\n";
    const Case cases[] = {
        {{"--headless", "--data", data.path, "--script", "-"},
         "frames 1\nfly away\n",
         2,
         "<stdin>:2: unknown command 'fly'"},
        {{"--headless", "--data", data.path, "--script", "-"},
         "frames 1\nframes many\n",
         2,
         "<stdin>:2: frames wants one whole number"},
        {{"--headless", "--script", "/no/such/script.txt"}, "", 2, "cannot read the script '/no/such/script.txt'"},
        {{"--bogus"}, "", 2, "tessarix: unknown option '--bogus'"},
        // A terminal escape in a value is shown, not sent to the terminal.
        {{"--seed", "\x1b[2J7"}, "", 2, "got '\\x1b[2J7'"},
        {{"--headless", "--script", "/no/such/\x1b]0;title\x07"}, "", 2, "'/no/such/\\x1b]0;title\\x07'"},
        // An editor's byte-order mark before the first line.
        {{"--headless", "--data", data.path, "--script", "-"},
         "\xEF\xBB\xBF"
         "frames 1\n",
         0,
         ""},
        {{"--headless", "--assets", "/no/such/assets", "--script", "-"}, "", 2, "--assets: '/no/such/assets'"},
        {{"--headless", "--record", "/tmp", "--script", "-"},
         "",
         2,
         "--record: cannot write '/tmp': it is a directory"},
        // The saved settings, their journal, the script: never replaced by a recording.
        {{"--headless", "--data", data.path, "--record", data.path + "/settings.db", "--script", "-"},
         "",
         2,
         "the game itself reads or writes it"},
        {{"--headless", "--data", data.path, "--record", data.path + "/settings.db-journal", "--script", "-"},
         "",
         2,
         "the game itself reads or writes it"},
        {{"--headless", "--data", data.path, "--record", data.path + "/script.txt", "--script",
          data.path + "/script.txt"},
         "",
         2,
         "the game itself reads or writes it"},
        {{"--headless", "--data", data.path, "--record", data.path + "/no/such/run.txt", "--script", "-"},
         "",
         2,
         "its folder '" + data.path + "/no/such' does not exist"},
        {{"--headless", "--level", "14", "--mode", "zen", "--script", "-"}, "", 2, "the level must be 1 to 13, got 14"},
        {{"--version"}, "", 0, ""},
        {{"--help"}, "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        const Outcome outcome = runTessarix(c.args, c.script);
        EXPECT_EQ(outcome.exitCode, c.exitCode) << outcome.err;
        EXPECT_NE(outcome.err.find(c.err), std::string::npos) << outcome.err;
        EXPECT_EQ(outcome.err.find_first_of("\x1b\x07"), std::string::npos) << outcome.err;
    }
    EXPECT_EQ(runTessarix({"--version"}, "").out.rfind("tessarix ", 0), 0u);
    EXPECT_EQ(slurp(data.path + "/settings.db").rfind("SQLite format 3", 0), 0u);
    EXPECT_EQ(slurp(data.path + "/script.txt"), "frames 1\n");
}

// Under any of its names, no file the run itself uses is replaced by a dump or a screenshot: the
// run stops at that line (exit 2) and the file keeps its bytes and its inode.
TEST(Executable, dump_and_screenshot_never_replace_a_file_the_run_uses)
{
    namespace fs = std::filesystem;
    const ScratchDataDir data;
    const std::string other = testsupport::scratchDir("exe-in-use");
    // Hard links to the executable and to a sound: a wrong rename would only replace the link.
    const fs::path sounds = fs::path(TESSARIX_EXECUTABLE).parent_path() / "assets" / "sounds";
    fs::path sound;
    for (const fs::directory_entry& entry : fs::directory_iterator(sounds))
        if (entry.path().extension() == ".wav")
            sound = entry.path();
    ASSERT_FALSE(sound.empty()) << "no sound under " << sounds;
    fs::create_hard_link(TESSARIX_EXECUTABLE, other + "/tessarix");
    fs::create_hard_link(sound, other + "/sound.wav");
    fs::create_directory_symlink(data.path, other + "/data-link");
    const std::string script = data.path + "/script.txt";
    std::ofstream(script) << "frames 1\n";
    // The store and its WAL exist once a run has started on the folder.
    ASSERT_EQ(runTessarix({"--headless", "--data", data.path, "--script", "-"}, "frames 1\n").exitCode, 0);
    fs::create_hard_link(data.path + "/settings.db", other + "/store-link");
    struct Target {
        std::string path;
        bool sameBytes; // the store's files change as the run uses them; the others do not
    };
    const Target targets[] = {
        {data.path + "/settings.db", false},
        {data.path + "/settings.db-wal", false},
        {other + "/data-link/settings.db-shm", false},
        {other + "/store-link", false},
        {other + "/tessarix", true},
        {other + "/sound.wav", true},
        {script, true},
    };
    for (const Target& target : targets) {
        for (const std::string command : {"dump ", "screenshot "}) {
            SCOPED_TRACE(command + target.path);
            std::ofstream(script) << "frames 1\n" << command << target.path << "\n";
            const std::string before = slurp(target.path);
            const Outcome run = runTessarix({"--headless", "--data", data.path, "--script", script}, "");
            EXPECT_EQ(run.exitCode, 2) << run.err;
            EXPECT_NE(run.err.find("the game itself reads or writes it"), std::string::npos) << run.err;
            const std::string after = slurp(target.path);
            EXPECT_NE(after.rfind("{\n", 0), 0u) << "a dump replaced it";
            EXPECT_NE(after.rfind("\x89PNG", 0), 0u) << "a screenshot replaced it";
            if (target.sameBytes) {
                EXPECT_TRUE(after == before);
            }
        }
    }
    EXPECT_EQ(slurp(data.path + "/settings.db").rfind("SQLite format 3", 0), 0u);
    fs::remove(other + "/data-link");
}

// A number means the same on the command line and in a script line: both take it or both refuse.
TEST(Executable, flags_and_script_lines_read_numbers_alike)
{
    const ScratchDataDir data;
    struct Case {
        std::string flags; // with the number
        std::string scriptLine; // the same number in a script
        bool accepted;
    };
    const Case cases[] = {
        {"--level 2 --mode zen", "game 2 zen", true},
        {"--level +2 --mode zen", "game +2 zen", false},
        {"--level 2.0 --mode zen", "game 2.0 zen", false},
        {"--level 0x2 --mode zen", "game 0x2 zen", false},
        {"--level 2 --mode time --minutes +6", "game 2 time +6", false},
        {"--diagonal 4.7", "window 800x480 4.7", true},
        {"--diagonal +4.7", "window 800x480 +4.7", false},
        {"--diagonal 1e-300", "window 800x480 1e-300", false}, // above 0 as a double, 0 as a float
        {"--diagonal 100", "window 800x480 100", true},
        {"--diagonal 100.5", "window 800x480 100.5", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags + " | " + c.scriptLine);
        std::vector<std::string> args = {"--headless", "--data", data.path, "--script", "-"};
        std::istringstream words(c.flags);
        for (std::string word; words >> word;)
            args.push_back(word);
        const Outcome flag = runTessarix(args, "frames 1\n");
        const Outcome line = runTessarix({"--headless", "--data", data.path, "--script", "-"}, c.scriptLine + "\n");
        EXPECT_EQ(flag.exitCode, c.accepted ? 0 : 2) << flag.err;
        EXPECT_EQ(line.exitCode, c.accepted ? 0 : 2) << line.err;
    }
}

// The output must be a single JSON document, so the scripts compared this way dump once. Both runs
// pass through the same replayedState before they are compared.
nlohmann::json gameState(const std::string& dumpLine)
{
    return testsupport::replayedState(nlohmann::json::parse(dumpLine));
}

TEST(Executable, a_headless_run_records_its_seed_and_input_and_the_recording_replays_to_the_same_game)
{
    const std::string played = testsupport::scratchDir("exe-record-played");
    const std::string replayed = testsupport::scratchDir("exe-record-replayed");
    const std::string recording = played + "/run.tessarix";
    // No --seed: the recording fixes the clock's.
    const Outcome run =
        runTessarix({"--headless", "--device", "phone", "--data", played, "--record", recording, "--script", "-"},
                    "seconds 1\ngame 1 zen\nautoplay 40\npan -60 40\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::string script = slurp(recording);
    EXPECT_NE(script.find("\nwindow 800x480 4\nseed "), std::string::npos) << script;
    EXPECT_NE(script.find("\ngame 1 zen\n"), std::string::npos) << script;
    EXPECT_EQ(script.find("autoplay"), std::string::npos) << "its touches are recorded, not the command";

    const Outcome replay = runTessarix({"--headless", "--data", replayed, "--script", "-"}, script + "dump\n");
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    const nlohmann::json expected = gameState(run.out);
    EXPECT_GT(expected.at("container").at("score").get<int>(), 0) << "the recording should hold a game worth playing";
    const nlohmann::json replayedState = gameState(replay.out);
    for (const auto& [field, value] : expected.items())
        EXPECT_EQ(replayedState.at(field), value) << field;
}

// A saved game is resumed at start-up, so a recording replayed on a folder with another one (or
// by another version of the game) would play something else: it names both, and the replay refuses
// to run where they differ unless forced. Older recordings name neither and replay with a warning.
TEST(Executable, a_recording_replays_only_where_it_began_unless_forced)
{
    namespace fs = std::filesystem;
    const std::string root = testsupport::scratchDir("exe-origin");
    const auto folder = [&](const std::string& name, const std::string& from) {
        const std::string path = root + "/" + name;
        fs::create_directory(path);
        if (!from.empty())
            fs::copy(from, path, fs::copy_options::recursive);
        return path;
    };
    const auto run = [](const std::string& data, const std::string& script, std::vector<std::string> more = {}) {
        std::vector<std::string> args = {"--headless", "--data", data, "--script", script};
        args.insert(args.end(), more.begin(), more.end());
        return runTessarix(args, "");
    };
    // A folder holding a saved game: the program ended mid-game.
    const std::string saved = folder("saved", "");
    std::ofstream(root + "/start.txt") << "game 1 zen\nframes 30\n";
    ASSERT_EQ(run(saved, root + "/start.txt").exitCode, 0);
    ASSERT_FALSE(eng::KeyValueStore(saved + "/settings.db").getStringForKey("KEY_SAVED_GAME").empty());

    // Recorded on a fresh folder, and on one with the saved game (a copy, kept as it began).
    std::ofstream(root + "/play.txt") << "seconds 2\ntap ZEN MODE\nframes 10\n";
    std::ofstream(root + "/resume.txt") << "seconds 2\ntouch began 0:640,360\nframes 1\ntouch ended 0:640,360\n";
    const std::string fromFresh = root + "/fresh.tessarix";
    const std::string fromSaved = root + "/saved.tessarix";
    ASSERT_EQ(run(folder("fresh", ""), root + "/play.txt", {"--seed", "3", "--record", fromFresh}).exitCode, 0);
    const std::string savedCopy = folder("saved-copy", saved);
    ASSERT_EQ(run(folder("saved-played", saved), root + "/resume.txt", {"--seed", "3", "--record", fromSaved}).exitCode,
              0);
    const std::string freshText = slurp(fromFresh);
    EXPECT_EQ(freshText.rfind("# tessarix recording", 0), 0u);
    EXPECT_NE(freshText.find("\nversion "), std::string::npos) << freshText;
    EXPECT_NE(freshText.find("\nsaved-game none\n"), std::string::npos) << freshText;
    EXPECT_EQ(slurp(fromSaved).find("\nsaved-game none\n"), std::string::npos) << slurp(fromSaved);

    // The same recording without its origin (as older ones were), and one of another version.
    std::string old = freshText;
    old.erase(old.find("version "), old.find("window ") - old.find("version "));
    std::ofstream(root + "/old.tessarix") << old;
    std::string other = freshText;
    other.replace(other.find("version ") + 8, other.find('\n', other.find("version ")) - other.find("version ") - 8,
                  "0.0.0-other");
    std::ofstream(root + "/other.tessarix") << other;

    struct Case {
        const char* name;
        std::string recording;
        std::string folder; // copied for the replay
        bool force;
        int exitCode;
        std::string err;
    };
    const Case cases[] = {
        {"where it began", fromFresh, "", false, 0, ""},
        {"on a saved game", fromFresh, saved, false, 2, "without a saved game and this one holds one ("},
        {"forced on a saved game", fromFresh, saved, true, 0, "--force: the recording began"},
        {"with its saved game", fromSaved, savedCopy, false, 0, ""},
        {"without its saved game", fromSaved, "", false, 2, "and this one holds none"},
        {"another version", root + "/other.tessarix", "", false, 2, "made by tessarix 0.0.0-other and this is"},
        {"another version, forced", root + "/other.tessarix", "", true, 0, "--force: the recording was made"},
        {"older, on a saved game", root + "/old.tessarix", saved, false, 0, "it is replayed unchecked"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string data = folder("replay-" + std::to_string(n++), c.folder);
        const Outcome replay =
            run(data, c.recording, c.force ? std::vector<std::string>{"--force"} : std::vector<std::string>{});
        EXPECT_EQ(replay.exitCode, c.exitCode) << replay.err;
        EXPECT_NE(replay.err.find(c.err), std::string::npos) << replay.err;
        if (c.exitCode == 2) {
            EXPECT_NE(replay.err.find("give --force to play it anyway"), std::string::npos) << replay.err;
        }
    }
    EXPECT_EQ(runTessarix({"--force"}, "").exitCode, 2) << "a window replays nothing";
}

// --level starts the game before the script, and a recording keeps it as the line that does.
TEST(Executable, a_game_asked_for_on_the_command_line_is_on_stage_and_in_the_recording)
{
    const std::string data = testsupport::scratchDir("exe-level");
    const std::string recording = data + "/run.tessarix";
    const Outcome run = runTessarix({"--headless", "--device", "phone", "--data", data, "--seed", "4", "--level", "3",
                                     "--mode", "time", "--minutes", "6", "--record", recording, "--script", "-"},
                                    "frames 1\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json state = nlohmann::json::parse(run.out);
    EXPECT_EQ(state.at("scene"), "GameScene");
    EXPECT_EQ(state.at("container").at("currentLevel").at("name"), "CROSS");
    // Six minutes are 6 x 60 = 360 seconds.
    EXPECT_EQ(state.at("container").at("gameTime"), 360.0);
    // The order matters: the seed comes before the game, and the game before the script's own
    // first line.
    EXPECT_NE(slurp(recording).find("\nseed 4\ngame 3 time 6\nframes 1\n"), std::string::npos) << slurp(recording);
}

TEST(Executable, the_window_autoplayer_is_recorded_like_a_hand_and_the_recording_replays)
{
    const std::string played = testsupport::scratchDir("exe-window-autoplay");
    const std::string replayed = testsupport::scratchDir("exe-window-autoplay-replayed");
    const std::string recording = played + "/run.tessarix";
    const pid_t child = fork();
    if (child == 0) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        execl(TESSARIX_EXECUTABLE, TESSARIX_EXECUTABLE, "--autoplay", "--record", recording.c_str(), "--seed", "5",
              "--level", "4", "--mode", "zen", "--data", played.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // The window plays in real time (on a loaded machine, start-up may take much of it); a few
    // seconds hold traced figures.
    std::this_thread::sleep_for(std::chrono::seconds(5));
    kill(child, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    const std::string script = slurp(recording);
    EXPECT_NE(script.find("\ntouch began "), std::string::npos) << script;
    const Outcome replay = runTessarix({"--headless", "--data", replayed, "--script", "-"}, script);
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    // Both runs kept the unfinished game for their next start: the same play time, to the frame.
    const auto keptPlayTime = [](const std::string& dir, float missing) {
        SavedGame game;
        std::string why;
        const std::string record = eng::KeyValueStore(dir + "/settings.db").getStringForKey("KEY_SAVED_GAME");
        return SavedGameCodec::decode(record, game, why) ? game.playTime : missing;
    };
    const float playedTime = keptPlayTime(played, -1.0f);
    const float replayedTime = keptPlayTime(replayed, -2.0f);
    EXPECT_GT(playedTime, 0.0f);
    EXPECT_EQ(playedTime, replayedTime);
}

} // namespace

// A long headless run holds no more memory than a short one. (Its frames are drawn only when a
// screenshot or dump asks; tests/driver/DrawnFramesMemoryTest covers frames drawn every time.)
TEST(Executable, headless_memory_stays_flat_over_many_frames)
{
    const ScratchDataDir data;
    const auto peakAfter = [&](int frames) {
        const Outcome run = runTessarix({"--headless", "--seed", "7", "--data", data.path, "--script", "-"},
                                        "frames " + std::to_string(frames) + "\n");
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run.peakKb;
    };
    const long shortRun = peakAfter(100);
    const long longRun = peakAfter(1500);
    EXPECT_LT(longRun - shortRun, 16 * 1024)
        << "peak " << shortRun << " kB after 100 frames, " << longRun << " kB after 1500";
}
