// A recorded run, played back by the headless driver from its script alone, ends in the same
// game: what makes a player's recording a reproducible bug report.

#include "engine/host/InputRecorder.h"
#include "levels/LevelsContainer.h"
#include "levels/LevelsLoader.h"
#include "support/GameRun.h"
#include "support/ReplayedState.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <string>

namespace {

using testsupport::GameRun;
using testsupport::kPhone;

// Every key the game saves, with what the store holds for it (or "-" when it holds nothing).
std::map<std::string, std::string> savedKeys()
{
    eng::KeyValueStore& store = eng::KeyValueStore::shared();
    std::map<std::string, std::string> keys;
    const auto read = [&](const std::string& key) {
        const std::string text = store.getStringForKey(key, "-");
        keys[key] = text != "-" ? text : std::to_string(store.getFloatForKey(key, -12345.0f));
    };
    for (const char* key : {"KEY_OVERALL_TIME", "KEY_OVERALL_SCORE", "KEY_OVERALL_COVER", "KEY_MUSIC", "KEY_EFFECTS",
                            "LVL_TIME_LAST_UNLOCK_ID", "LVL_TIME_LAST_UNLOCK_INDEX"})
        read(key);
    for (const LevelsLoader* level : LevelsContainer::singleton()->mLevels)
        for (int type = 1; type <= 3; ++type)
            for (int seconds : {0, 30, 240, 360, 480})
                for (const char* prefix : {"LVL_SCORE_", "LVL_COVER_", "LVL_UNLOCKED_"})
                    read(std::string(prefix) + "INDEX_" + std::to_string(level->mKeyIndex) + "_TYPE_" +
                         std::to_string(type) + "_SEC_" + std::to_string(seconds));
    return keys;
}

nlohmann::json gameState(GameRun& run)
{
    return testsupport::replayedState(run.dump());
}

// A run on the phone whose input goes into `recorder`, begun with `seed`.
void startRecorded(GameRun& played, eng::InputRecorder& recorder, long seed)
{
    recorder.begin(seed, kPhone.width, kPhone.height, kPhone.diagonalInches);
    played.recordInto(&recorder);
    played.start(kPhone, false);
}

// The script played by a new run on the phone ends in the expected game state. The run's data
// folder, for what it saved.
std::string expectReplayedState(const std::string& name, const std::string& script, const nlohmann::json& expected)
{
    GameRun replayed(name);
    replayed.prepare(kPhone, false);
    replayed.run(script);
    const nlohmann::json replayedState = gameState(replayed);
    for (const auto& [field, value] : expected.items())
        EXPECT_EQ(replayedState.at(field), value) << field;
    replayed.stop();
    return replayed.dataDir();
}

// `seconds` of a loaded machine's frames as a window gets them: mostly about a step apart, many
// shorter or a little longer, now and then two or three steps late, and one stall of half a
// second, which the window drops rather than plays.
std::string unevenFrames(double seconds, unsigned seed)
{
    const double pattern[] = {0.016, 0.004, 0.031, 0.017, 0.050, 0.002, 0.0169, 0.009, 0.026, 0.0166, 0.012, 0.041};
    std::string line = "elapse";
    double total = 0.0;
    for (unsigned i = seed; total < seconds; ++i) {
        const double frame = (i % 97 == 13) ? 0.5 : pattern[(i * 7) % 12];
        line += " " + std::to_string(frame);
        total += frame;
    }
    return line + "\n";
}

TEST(RecordReplay, a_recorded_game_replays_to_the_same_dump_and_saved_keys)
{
    eng::InputRecorder recorder;
    GameRun played("record-played");
    startRecorded(played, recorder, 4242);
    const std::string firstLevel = LevelsContainer::singleton()->level(0)->mName;
    // Menus by taps, a game by the autoplayer's traces and pans, a hand's trace off the board,
    // the pause overlay by keys, a trip to the background, and leaving the game, which saves it.
    played.run("seed 4242\nseconds 1\ntap TIME ATTACK MODE\nseconds 0.6\ntap 4 MINUTES\nseconds 0.6\ntap " +
               firstLevel +
               "\nseconds 0.6\nautoplay 8\ntrace 0,0 1,0 2,0 40,40\npan 120 -80\nkey back\nframes 20\n"
               "key menu\nframes 20\nbackground\nframes 3\nforeground\nframes 2\nautoplay 40\n"
               "key back\nframes 20\ntap MAIN MENU\nseconds 1");
    const nlohmann::json expected = gameState(played);
    ASSERT_GT(expected.at("container").at("score").get<int>(), 0) << "the recording should hold a game worth playing";
    const std::string script = recorder.text();
    played.stop();
    eng::KeyValueStore::shared().open(played.dataDir() + "/settings.db");
    const std::map<std::string, std::string> expectedKeys = savedKeys();
    eng::KeyValueStore::shared().close();

    const std::string replayedData = expectReplayedState("record-replayed", script, expected);
    eng::KeyValueStore::shared().open(replayedData + "/settings.db");
    EXPECT_EQ(savedKeys(), expectedKeys);
    eng::KeyValueStore::shared().close();
}

TEST(RecordReplay, a_game_played_in_uneven_frames_replays_step_for_step)
{
    eng::InputRecorder recorder;
    GameRun played("record-uneven-played");
    startRecorded(played, recorder, 77);
    const std::string firstLevel = LevelsContainer::singleton()->level(0)->mName;
    // Every frame of the run owes a different number of steps; input comes between frames, as in
    // a window.
    played.run("seed 77\n" + unevenFrames(1.0, 1) + "tap TIME ATTACK MODE\n" + unevenFrames(0.7, 2) +
               "tap 4 MINUTES\n" + unevenFrames(0.7, 3) + "tap " + firstLevel + "\n" + unevenFrames(0.7, 4) +
               "autoplay 6\n" + unevenFrames(2.0, 5) + "trace 0,0 1,0 2,0\n" + unevenFrames(1.5, 6) + "autoplay 10\n" +
               unevenFrames(3.0, 7));
    const nlohmann::json expected = gameState(played);
    ASSERT_GT(expected.at("container").at("score").get<int>(), 0) << "the recording should hold a game worth playing";
    const std::string script = recorder.text();
    EXPECT_EQ(script.find("elapse"), std::string::npos) << "a recording counts steps, not the frames they came in";
    played.stop();

    expectReplayedState("record-uneven-replayed", script, expected);
}

TEST(RecordReplay, the_window_line_sets_the_size_before_start_and_changes_it_later)
{
    GameRun run("record-window");
    run.prepare(kPhone, false);
    run.run("window 480x320 3.5\nframes 1");
    EXPECT_EQ(run.driver().width(), 480);
    EXPECT_EQ(run.driver().height(), 320);
    EXPECT_FLOAT_EQ(TESSARI_GLOBAL_DISPLAY_DIAGONAL, 3.5f);
    EXPECT_EQ(ResourcePath::get()->tileSize, 40) << "the small phone's resource set";
    // Later, a size change as a host reports one: the set the new size asks for, at once.
    run.run("window 800x480\nseconds 1");
    EXPECT_EQ(run.driver().width(), 800);
    EXPECT_EQ(ResourcePath::get()->tileSize, 60);
    const nlohmann::json menu = run.dump();
    EXPECT_EQ(menu.at("scene"), "MenuMain");
    float highest = 0.0f;
    for (const nlohmann::json& item : menu.at("menuItems"))
        highest = std::max(highest, item.at("y").get<float>());
    EXPECT_GT(highest, 320.0f) << "laid out for 480 rows, not 320";
    const driver::RunResult bad = run.driver().run("window 0x480");
    EXPECT_FALSE(bad.ok);
    EXPECT_NE(bad.message.find("window WIDTHxHEIGHT"), std::string::npos) << bad.message;
}

TEST(RecordReplay, a_game_whose_window_changes_size_replays_to_the_same_dump)
{
    eng::InputRecorder recorder;
    GameRun played("record-resized-played");
    startRecorded(played, recorder, 5);
    // Turned to portrait and back, then to another resource set and back, while playing.
    played.run("seed 5\ngame 4 zen\nautoplay 10\nwindow 480x800\nframes 30\nwindow 800x480\nkey menu\n"
               "frames 2\nautoplay 10\nwindow 1280x720 4.7\nautoplay 10\nwindow 800x480 4.0\nautoplay 10");
    const nlohmann::json expected = gameState(played);
    ASSERT_GT(expected.at("container").at("score").get<int>(), 0) << "the recording should hold a game worth playing";
    const std::string script = recorder.text();
    EXPECT_NE(script.find("window 480x800"), std::string::npos) << script;
    played.stop();

    expectReplayedState("record-resized-replayed", script, expected);
}

} // namespace
