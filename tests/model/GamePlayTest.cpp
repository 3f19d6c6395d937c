// Whole games in the model alone: no scene, no store, no GL. The pinned games' tile logs (taken
// from real runs with the driver's `tile-log`) replay to the hashes their driver runs pin, so the
// model plays the very game the scene plays; a game then runs on to the end of its clock.

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "model/GameLog.h"
#include "model/GamePlay.h"

namespace {

std::string hex(std::uint64_t value)
{
    char text[32];
    std::snprintf(text, sizeof text, "0x%016" PRIx64, value);
    return text;
}

GameLog readLog(const std::string& name)
{
    std::ifstream in(std::string(TESSARIX_TEST_SOURCE_DIR) + "/games/" + name);
    std::stringstream text;
    text << in.rdbuf();
    GameLog log;
    std::string why;
    EXPECT_TRUE(GameLog::parse(text.str(), log, why)) << name << ": " << why;
    return log;
}

// The same constants as tests/scenarios/game/PinnedGameTest.cpp: level 5 on an 800 × 480
// phone, seed 31 zen, 32 hunger, 33 time attack (4 minutes).
struct Pinned {
    const char* log;
    std::uint64_t hash;
};
const Pinned kPinned[] = {
    {"pinned-zen.log", 0x20829dd53cbc939eULL},
    {"pinned-hunger.log", 0x95552992e6be28acULL},
    {"pinned-time-attack.log", 0x65b0fee7b8b615e6ULL},
};

TEST(GamePlay, the_pinned_games_replay_to_their_pinned_hashes)
{
    for (const Pinned& pinned : kPinned) {
        const GameLog log = readLog(pinned.log);
        GamePlay game(log.setup);
        game.replay(log);
        const std::string state = game.canonicalState();
        EXPECT_EQ(hex(GamePlay::hashOf(state)), hex(pinned.hash)) << pinned.log << " ends in:\n" << state;
    }
}

TEST(GamePlay, a_log_reads_back_as_it_was_written)
{
    const GameLog log = readLog("pinned-hunger.log");
    GameLog again;
    std::string why;
    ASSERT_TRUE(GameLog::parse(log.text(), again, why)) << why;
    EXPECT_EQ(again.text(), log.text());
}

TEST(GamePlay, damaged_logs_are_refused_with_the_line_at_fault)
{
    const std::string good = readLog("pinned-zen.log").text();
    const struct {
        const char* name;
        std::string text;
        const char* why;
    } cases[] = {
        {"empty", "", "does not begin"},
        {"another kind of file", "hello\n" + good, "does not begin"},
        {"a float that is not eight hex digits", "tessarix-game-log 1\nstep 1.5\n", "line 2"},
        {"an unknown input", "tessarix-game-log 1\ninput 3 z\n", "line 2"},
        {"inputs out of order", "tessarix-game-log 1\ninput 3 u\ninput 2 u\n", "line 3"},
        {"no step count", good.substr(0, good.rfind("steps")), "lacks"},
    };
    for (const auto& c : cases) {
        GameLog log;
        std::string why;
        EXPECT_FALSE(GameLog::parse(c.text, log, why)) << c.name;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.name << ": " << why;
    }
}

TEST(GamePlay, a_hunger_game_plays_on_to_the_end_of_its_clock)
{
    const GameLog log = readLog("pinned-hunger.log");
    GamePlay game(log.setup);
    game.replay(log);
    ASSERT_FALSE(game.ended());
    const float timeLeft = game.clock.mTimeLeft;
    // No more figures: the clock runs out within its seconds left (and the line's last removals).
    int steps = 0;
    while (!game.ended() && steps < 100000) {
        game.step();
        ++steps;
    }
    ASSERT_TRUE(game.ended());
    EXPECT_EQ(game.clock.mTimeLeft, 0.0f);
    EXPECT_GE(static_cast<float>(steps) * log.setup.stepSeconds, timeLeft - 1.0f);
    // The end counted only the time that was left; later steps count none.
    const float playTime = game.progress.playTime;
    game.step();
    EXPECT_EQ(game.progress.playTime, playTime);
    // As the driver's dump of the summary: no clock and no board.
    const std::string state = game.canonicalState();
    EXPECT_EQ(state.find("scene GameSummary"), 0u) << state;
    EXPECT_EQ(state.find("tiles "), std::string::npos) << state;
}

} // namespace
