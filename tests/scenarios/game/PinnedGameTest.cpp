// Known answers: a seeded autoplayed game of each mode on a fixed level and window, whose final
// board, score and statistics hash to a constant written here. Determinism tests compare two
// runs with each other, so a change that alters every run alike passes them; these do not.
//
// When a change of the rules, the layout, the figure draws or the simulation step is meant to
// change how a game plays, the failure prints the new hash and the state it was taken from:
// check that the change explains the difference, then write the new hash into kPinned.

#include "support/GameRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/store/KeyValueStore.h"
#include "model/GameLog.h"
#include "model/GamePlay.h"
#include "support/ExecutableRun.h"
#include "support/ScratchDir.h"

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using testsupport::GameRun;

// FNV-1a, 64 bits: the same value on every platform and standard library, unlike std::hash.
std::uint64_t fnv1a(const std::string& text)
{
    std::uint64_t hash = 14695981039346656037ULL;
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    return hash;
}

std::string fixed(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

// The game's state as text, one fact per line, in a fixed order: what the rules decided.
std::string canonicalState(const nlohmann::json& dump)
{
    std::ostringstream text;
    text << "scene " << dump.at("scene").get<std::string>() << "\n";
    const nlohmann::json& game = dump.at("container");
    for (const char* field : {"score", "multiplier", "maxMultiplier", "clearedCoverage", "boardCoverage",
                              "blocksCreated", "largestBlock", "figuresDrawn", "highestMultiplier"})
        text << field << " " << game.at(field).get<long long>() << "\n";
    text << "nextLevelUnlocked " << game.at("nextLevelUnlocked").get<bool>() << "\n";
    text << "playTime " << fixed(game.at("playTime").get<double>()) << "\n";
    if (dump.at("scoreBoard").is_object())
        text << "timeLeft " << fixed(dump.at("scoreBoard").at("timeLeft").get<double>()) << "\n";
    if (dump.at("board").is_object()) {
        const nlohmann::json& board = dump.at("board");
        text << "board " << board.at("width").get<int>() << "x" << board.at("height").get<int>() << " covered "
             << board.at("coveredCount").get<int>() << "\n";
        for (const nlohmann::json& row : board.at("tileStates"))
            text << "tiles " << row.get<std::string>() << "\n";
        for (const nlohmann::json& row : board.at("covered"))
            text << "cover " << row.get<std::string>() << "\n";
    }
    if (dump.at("fillings").is_array())
        for (const nlohmann::json& filling : dump.at("fillings"))
            text << "filling " << filling.at("left").get<int>() << "," << filling.at("top").get<int>() << " "
                 << filling.at("width").get<int>() << "x" << filling.at("height").get<int>() << " x"
                 << filling.at("multiplier").get<int>() << "\n";
    return text.str();
}

std::string hex(std::uint64_t value)
{
    char text[32];
    std::snprintf(text, sizeof text, "0x%016" PRIx64, value);
    return text;
}

struct PinnedGame {
    const char* name;
    const char* script;
    std::uint64_t hash;
};

// Level 5 (DOUBLE L) on an 800 × 480 phone, a seed per mode, the autoplayer from the first frame.
const PinnedGame kPinned[] = {
    {"zen", "seed 31\ngame 5 zen\nframes 30\nautoplay 90", 0x20829dd53cbc939eULL},
    {"hunger", "seed 32\ngame 5 hunger\nframes 30\nautoplay 90", 0x95552992e6be28acULL},
    {"time attack", "seed 33\ngame 5 time 4\nframes 30\nautoplay 150", 0x65b0fee7b8b615e6ULL},
};

// The version-1 record's game as resumed (the pinned zen game it was saved from), and 20 s later
// (a_version_1_saved_game_... below).
constexpr std::uint64_t kV1Resumed = 0x20829dd53cbc939eULL;
constexpr std::uint64_t kV1PlayedOn = 0x9ffe187859c8b1cfULL;

TEST(PinnedGame, each_mode_plays_to_its_known_state)
{
    for (const PinnedGame& pinned : kPinned) {
        GameRun run(std::string("pinned-") + pinned.name);
        run.start(testsupport::kPhone, false);
        run.run(pinned.script);
        const std::string state = canonicalState(run.dump());
        const std::uint64_t hash = fnv1a(state);
        EXPECT_EQ(hex(hash), hex(pinned.hash))
            << "the pinned " << pinned.name << " game now ends elsewhere. If a change of the rules (or of the "
            << "layout, the draws or the step) is meant to change how games play, write " << hex(hash) << " for \""
            << pinned.name << "\" in kPinned (tests/scenarios/game/PinnedGameTest.cpp). Its state:\n"
            << state;
    }
}

// Any game, not only the pinned ones: the tile log the scene kept replays in the model alone to
// the state the driver's dump shows, through a pan that drops a trace, a refused trace, a
// cancelled one and a restart, and through a cleared board (ten minutes of APPETIZER clear it once).
TEST(PinnedGame, the_scene_s_tile_log_replays_in_the_model_to_the_same_state)
{
    const struct {
        const char* name;
        const char* script;
        const char* shows; // a line of the state that says the path was taken
    } games[] = {
        {"hunger with a restart",
         "seed 7\ngame 2 hunger\nframes 30\nautoplay 20\npan 40 0\ntrace 0,0 9,9\n"
         "touch began 1:400,300\nframes 1\ntouch moved 1:460,300\nframes 1\n"
         "touch cancelled 1:460,300\nframes 1\nautoplay 5\nkey menu\n"
         "frames 1\ntap RESTART\nframes 1\nautoplay 30",
         "scene GameScene"},
        {"appetizer zen", "seed 9\ngame 1 zen\nframes 30\nautoplay 600", "clearedCoverage 100\n"},
    };
    for (const auto& game : games) {
        GameRun run(std::string("tile-log-") + game.name);
        run.start(testsupport::kPhone, false);
        const std::string path = testsupport::scratchDir("tile-log-file") + "/game.log";
        run.run(std::string(game.script) + "\ntile-log " + path);
        const std::string expected = canonicalState(run.dump());
        ASSERT_NE(expected.find(game.shows), std::string::npos) << game.name << ":\n" << expected;

        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        GameLog log;
        std::string why;
        ASSERT_TRUE(GameLog::parse(text.str(), log, why)) << game.name << ": " << why;
        GamePlay replayed(log.setup);
        replayed.replay(log);
        EXPECT_EQ(replayed.canonicalState(), expected) << game.name;
        EXPECT_GT(log.inputs.size(), 100u) << game.name;
        if (std::string(game.name) == "hunger with a restart") {
            EXPECT_EQ(std::count_if(log.inputs.begin(), log.inputs.end(),
                                    [](const GameLog::Input& i) { return i.kind == GameLog::Kind::RESTART; }),
                      1);
        }
    }
}

// Version-1 records, as players' devices hold them, resume and play on as they always did: the
// pinned zen game's record as its run left it, resumed in a new process and played on for 20 s
// by the autoplayer, ends where it ended when version 1 was the record this game wrote.
TEST(PinnedGame, a_version_1_saved_game_resumes_and_plays_on_as_it_always_did)
{
    std::ifstream in(std::string(TESSARIX_TEST_SOURCE_DIR) + "/records/v1-zen-double-l.txt");
    std::string record;
    std::getline(in, record);
    ASSERT_EQ(record.rfind("VFNYRwEA", 0), 0u) << "the fixture is a version-1 record";
    const std::string dataDir = testsupport::scratchDir("v1-record");
    {
        eng::KeyValueStore store(dataDir + "/settings.db");
        store.setStringForKey("KEY_SAVED_GAME", record);
        ASSERT_TRUE(store.flush());
    }
    const testsupport::ExecutableOutcome run =
        testsupport::runHeadless(dataDir, "seconds 1\ndump\nautoplay 20\nframes 1\ndump\n", "v1-record", 800, 480);
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<nlohmann::json> dumps;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] == '{')
            dumps.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(dumps.size(), 2u) << run.out << run.err;
    const std::string resumed = canonicalState(dumps[0]);
    const std::string playedOn = canonicalState(dumps[1]);
    EXPECT_EQ(hex(fnv1a(resumed)), hex(kV1Resumed)) << resumed;
    EXPECT_EQ(hex(fnv1a(playedOn)), hex(kV1PlayedOn)) << playedOn;
}

} // namespace
