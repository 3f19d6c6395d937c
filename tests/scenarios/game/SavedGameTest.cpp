// The running game survives its process: a seeded game saved at a moment of play, resumed by a
// new process on the same data folder, holds what it held before, and from there goes on exactly
// as the game that was never interrupted. Records that cannot be used are dropped with one line.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "savegame/SavedGameCodec.h"
#include "support/ExecutableRun.h"
#include "support/ScratchDir.h"

namespace {

using nlohmann::json;

constexpr int kWidth = 800;
constexpr int kHeight = 480;

std::vector<json> jsonLines(const std::string& text)
{
    std::vector<json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] == '{')
            lines.push_back(json::parse(line));
    return lines;
}

// What a game is, without what is only on its way across the screen (rolling numbers, fading
// sprites, particles) or what the last drawn frame wrote back (the end of a flash).
json modelOf(const json& dump)
{
    json model;
    model["scene"] = dump.at("scene");
    if (dump.at("board").is_null())
        return model;
    json board = dump.at("board");
    for (const char* field : {"tileStates", "covered", "cells", "blocks", "coveredCount", "playableCount"})
        model["board"][field] = board.at(field);
    model["offsets"] = dump.at("offsets");
    json fillings = dump.at("fillings");
    for (json& fill : fillings) {
        fill["flashing"] = fill.at("flashing").get<bool>() && fill.at("flashElapsed").get<float>() < 0.25f;
        fill.erase("pointsText");
    }
    model["fillings"] = fillings;
    for (const char* field : {"x", "pass", "fading", "lastAgedColumn", "speed"})
        model["line"][field] = dump.at("walkingLine").at(field);
    model["container"] = dump.at("container");
    for (const char* field : {"timeLeft", "timerRunning", "gameType", "figureTime", "blinking", "previewColor",
                              "figureRows", "multiplier", "timer"})
        model["scoreBoard"][field] = dump.at("scoreBoard").at(field);
    for (const char* field :
         {"strokes", "tracedTiles", "tipShowing", "pauseOverlay", "lowTimeWarned", "progressSaved", "scrollTip"})
        model["gameScene"][field] = dump.at("gameScene").at(field);
    return model;
}

// The fields where two dumps differ, one per line, for a failure message.
std::string differences(const json& a, const json& b)
{
    std::string text;
    for (const json& op : json::diff(a, b)) {
        text += op.dump().substr(0, 200) + "\n";
        if (text.size() > 2000)
            break;
    }
    return text;
}

struct Moment {
    const char* name;
    const char* start; // seed and game
    const char* play; // up to the moment of the save
};

const Moment kMoments[] = {
    {"hunger-sunflower", "seed 3\ngame 13 hunger", "autoplay 41"},
    {"zen-square-mid-pass", "seed 5\ngame 4 zen", "autoplay 67"},
    {"time-attack-rects", "seed 7\ngame 8 time 6", "autoplay 95"},
    {"tip-on-appetizer", "seed 2\ngame 1 hunger", "frames 10"},
    {"overlay-on-twist", "seed 9\ngame 2 zen", "autoplay 12\nkey back"},
    {"hunger-cake-growing", "seed 4\ngame 6 hunger", "autoplay 23"},
};

TEST(SavedGame, a_game_resumed_in_a_new_process_is_the_game_that_was_saved_and_plays_on_the_same)
{
    const std::string rest = "autoplay 45\nframes 1\ndump\n";
    bool growing = false, grown = false, fragments = false, midPass = false;
    for (const Moment& moment : kMoments) {
        SCOPED_TRACE(moment.name);
        const std::string upToSave = std::string(moment.start) + "\n" + moment.play + "\nbackground\ndump\n";

        // Never interrupted: back from the background, then on to the end.
        const std::string dataA = testsupport::scratchDir(std::string("saved-a-") + moment.name);
        const testsupport::ExecutableOutcome a =
            testsupport::runHeadless(dataA, upToSave + "foreground\nframes 30\n" + rest,
                                     std::string("a-") + moment.name, kWidth, kHeight);
        ASSERT_EQ(a.status, 0) << a.err;
        // Sent away and its process gone; a new process resumes it and goes on the same way.
        const std::string dataB = testsupport::scratchDir(std::string("saved-b-") + moment.name);
        const testsupport::ExecutableOutcome away =
            testsupport::runHeadless(dataB, upToSave, std::string("away-") + moment.name, kWidth, kHeight);
        ASSERT_EQ(away.status, 0) << away.err;
        const testsupport::ExecutableOutcome b =
            testsupport::runHeadless(dataB, "seconds 1\ndump\n" + rest, std::string("b-") + moment.name, kWidth,
                                     kHeight);
        ASSERT_EQ(b.status, 0) << b.err;

        const std::vector<json> linesA = jsonLines(a.out);
        const std::vector<json> linesB = jsonLines(b.out);
        ASSERT_EQ(linesA.size(), 2u);
        ASSERT_EQ(linesB.size(), 2u);
        const json& saved = linesA[0];
        const json& resumed = linesB[0];
        ASSERT_EQ(resumed.at("scene"), "GameScene");
        EXPECT_TRUE(resumed.at("container").at("isPaused").get<bool>());
        EXPECT_TRUE(resumed.at("gameScene").at("pauseOverlay").get<bool>() ||
                    resumed.at("gameScene").at("tipShowing").get<bool>());
        EXPECT_TRUE(modelOf(saved) == modelOf(resumed)) << differences(modelOf(saved), modelOf(resumed));
        EXPECT_TRUE(modelOf(linesA[1]) == modelOf(linesB[1])) << differences(modelOf(linesA[1]), modelOf(linesB[1]));

        for (const json& fill : saved.at("fillings")) {
            growing = growing || fill.at("growing").get<bool>();
            grown = grown || !fill.at("growing").get<bool>();
        }
        for (const json& block : saved.at("board").at("blocks"))
            fragments = fragments || (block.at("fragment").get<bool>() && block.at("age").get<int>() > 0);
        const json& line = saved.at("walkingLine");
        midPass = midPass || (line.at("pass").get<int>() > 0 && line.at("x").get<float>() > 0);
    }
    // Otherwise the moments above show less than they claim.
    EXPECT_TRUE(growing);
    EXPECT_TRUE(grown);
    EXPECT_TRUE(fragments);
    EXPECT_TRUE(midPass);
}

// One saved game's record, as the store holds it.
std::string savedRecord(const std::string& dataDir)
{
    return eng::KeyValueStore(dataDir + "/settings.db").getStringForKey("KEY_SAVED_GAME");
}

TEST(SavedGame, a_record_that_cannot_be_used_is_dropped_with_one_line_and_the_game_starts_at_the_main_menu)
{
    // A real record to damage.
    const std::string source = testsupport::scratchDir("saved-source");
    ASSERT_EQ(testsupport::runHeadless(source, "seed 3\ngame 5 zen\nautoplay 20\nbackground\n", "source", kWidth,
                                       kHeight)
                  .status,
              0);
    const std::string good = savedRecord(source);
    ASSERT_FALSE(good.empty());
    SavedGame record;
    std::string why;
    ASSERT_TRUE(SavedGameCodec::decode(good, record, why)) << why;

    SavedGame otherLevel = record;
    otherLevel.levelIndex = 40;
    std::string flipped = good;
    flipped[good.size() / 2] = flipped[good.size() / 2] == 'A' ? 'B' : 'A';
    // Header bytes 3 to 5 (the tag's last letter and the version) are base64 characters 4 to 7:
    // "G", 2, 0 reads "RwIA"; version 3, which no game has written yet, reads "RwMA".
    std::string foreign = good;
    ASSERT_EQ(foreign.substr(4, 4), "RwIA");
    foreign.replace(4, 4, "RwMA");
    const struct {
        const char* name;
        std::string text;
        const char* said;
    } cases[] = {
        {"cut off", good.substr(0, good.size() / 2 / 4 * 4), "cut off"},
        {"a byte changed", flipped, "checksum"},
        {"another version", foreign, "version"},
        {"an unknown level", SavedGameCodec::encode(otherLevel), "level 41"},
        {"not a record", "hello", "not a saved game"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string data = testsupport::scratchDir("saved-damaged");
        {
            eng::KeyValueStore store(data + "/settings.db");
            store.setStringForKey("KEY_SAVED_GAME", c.text);
            store.flush();
        }
        const testsupport::ExecutableOutcome run =
            testsupport::runHeadless(data, "seconds 1\ndump\n", "damaged", kWidth, kHeight);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(testsupport::lastJsonLine(run.out).at("scene"), "MenuMain");
        std::size_t lines = 0;
        std::istringstream err(run.err);
        for (std::string line; std::getline(err, line);)
            lines += line.find("saved game") != std::string::npos;
        EXPECT_EQ(lines, 1u) << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        EXPECT_TRUE(savedRecord(data).empty());
    }
}

TEST(SavedGame, main_menu_from_a_resumed_game_forgets_it_and_adds_its_totals_once)
{
    const std::string data = testsupport::scratchDir("saved-left");
    ASSERT_EQ(testsupport::runHeadless(data, "seed 3\ngame 5 zen\nautoplay 30\nbackground\n", "left-1", kWidth, kHeight)
                  .status,
              0);
    SavedGame record;
    std::string why;
    ASSERT_TRUE(SavedGameCodec::decode(savedRecord(data), record, why)) << why;
    ASSERT_GT(record.score, 0) << "no score: the test shows nothing";

    const testsupport::ExecutableOutcome left =
        testsupport::runHeadless(data, "seconds 1\ntap MAIN MENU\nseconds 1\ndump\n", "left-2", kWidth, kHeight);
    ASSERT_EQ(left.status, 0) << left.err;
    const json state = testsupport::lastJsonLine(left.out);
    EXPECT_EQ(state.at("scene"), "MenuMain");
    EXPECT_EQ(state.at("container").at("overallScore"), record.score);
    // Play goes on under the fade to the menu, as when any game is left.
    EXPECT_GE(state.at("container").at("overallTime").get<float>(), record.playTime);
    EXPECT_LT(state.at("container").at("overallTime").get<float>(), record.playTime + 0.5f);
    EXPECT_TRUE(savedRecord(data).empty());

    // The next start is the main menu, with the totals as they were.
    const json next =
        testsupport::lastJsonLine(testsupport::runHeadless(data, "seconds 1\ndump\n", "left-3", kWidth, kHeight).out);
    EXPECT_EQ(next.at("scene"), "MenuMain");
    EXPECT_EQ(next.at("container").at("overallScore"), record.score);
}

} // namespace
