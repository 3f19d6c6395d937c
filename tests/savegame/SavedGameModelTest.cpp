// The saved game's copy to and from the model, with no scene and no catalogue: a game saved at
// any step, written out as text and put back into a new game of the same set-up plays on to the
// very end the unbroken game reaches; a record of another game is refused, not half restored;
// and the version-1 records players' devices hold read the same on every processor.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "model/GameLog.h"
#include "model/GamePlay.h"
#include "savegame/SavedGameCodec.h"
#include "savegame/SavedGameModel.h"

namespace {

std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

GameLog pinnedLog(const std::string& name)
{
    GameLog log;
    std::string why;
    EXPECT_TRUE(GameLog::parse(fileText(std::string(TESSARIX_TEST_SOURCE_DIR) + "/../model/games/" + name), log, why))
        << name << ": " << why;
    return log;
}

// The record of `game` as the store would keep it, read back.
SavedGame throughText(GamePlay& game)
{
    SavedGame record;
    SavedGameModel::capture(SavedGameModel::partsOf(game), record);
    SavedGame back;
    std::string why;
    EXPECT_TRUE(SavedGameCodec::decode(SavedGameCodec::encode(record), back, why)) << why;
    return back;
}

TEST(SavedGameModel, a_game_saved_at_any_step_plays_on_to_the_end_of_the_unbroken_game)
{
    const struct {
        const char* log;
        // Where it is saved, as parts of its steps (0 before the first, 1 after the last).
        double at[4];
    } cases[] = {
        {"pinned-zen.log", {0.0, 0.25, 0.6, 1.0}},
        {"pinned-hunger.log", {0.1, 0.5, 0.75, 0.95}},
        {"pinned-time-attack.log", {0.2, 0.4, 0.8, 0.99}},
    };
    for (const auto& c : cases) {
        const GameLog log = pinnedLog(c.log);
        GamePlay whole(log.setup);
        whole.replay(log);
        const std::string end = whole.canonicalState();
        for (const double part : c.at) {
            const int cut = static_cast<int>(part * log.steps);
            SCOPED_TRACE(std::string(c.log) + " saved after step " + std::to_string(cut));
            GamePlay before(log.setup);
            before.replay(log, 0, cut);
            const SavedGame record = throughText(before);

            // Another game in between draws from the same id counter the blocks share.
            GamePlay other(log.setup);
            other.replay(log);

            GamePlay after(log.setup);
            ASSERT_EQ(SavedGameModel::misfit(record, SavedGameModel::partsOf(after)), "");
            SavedGameModel::restore(record, SavedGameModel::partsOf(after));
            EXPECT_EQ(after.canonicalState(), before.canonicalState()) << "restored as saved";
            after.replay(log, cut, log.steps);
            EXPECT_EQ(after.canonicalState(), end);
        }
    }
}

// An open trace, the fillings growing, the line's position, the clocks and the draws: what the
// canonical state does not show must come back too, or the game would go on differently.
TEST(SavedGameModel, a_restored_game_saves_the_record_it_was_restored_from)
{
    const GameLog log = pinnedLog("pinned-hunger.log");
    GamePlay before(log.setup);
    before.replay(log, 0, log.steps / 2);
    const SavedGame record = throughText(before);
    GamePlay after(log.setup);
    SavedGameModel::restore(record, SavedGameModel::partsOf(after));
    const SavedGame again = throughText(after);
    EXPECT_EQ(SavedGameCodec::encode(again), SavedGameCodec::encode(record));
    EXPECT_FALSE(record.fillings.empty()) << "the cut shows fillings in flight";
}

TEST(SavedGameModel, a_record_of_another_game_is_refused_with_what_does_not_fit)
{
    const GameLog log = pinnedLog("pinned-zen.log");
    GamePlay saved(log.setup);
    saved.replay(log, 0, log.steps / 3);
    const SavedGame good = throughText(saved);
    const struct {
        const char* name;
        std::function<void(SavedGame&)> change;
        const char* said;
    } cases[] = {
        {"another mode", [](SavedGame& r) { r.gameType = 3; }, "another mode"},
        {"another time", [](SavedGame& r) { r.gameTime += 60.0f; }, "another time"},
        {"a narrower board",
         [](SavedGame& r) {
             r.width -= 1;
             r.cells.resize(static_cast<std::size_t>(r.width * r.height));
         },
         "board is"},
        {"a tile where the map has none", [](SavedGame& r) { r.cells[0].state = r.cells[0].state == 0 ? 1 : 0; },
         "other tiles"},
        {"a figure the level lacks", [](SavedGame& r) { r.figureIndex = 99; }, "figure"},
        {"no figure", [](SavedGame& r) { r.figureIndex = -1; }, "figure"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SavedGame record = good;
        c.change(record);
        GamePlay game(log.setup);
        EXPECT_NE(SavedGameModel::misfit(record, SavedGameModel::partsOf(game)).find(c.said), std::string::npos);
    }
}

// A real version-1 record, as players' devices hold them: decoded alike on every processor (its
// numbers pinned here as x86-64 reads them), and written anew as version 2 it is the same game.
TEST(SavedGameModel, a_version_1_record_reads_the_same_on_every_processor)
{
    const std::string v1Text =
        fileText(std::string(TESSARIX_TEST_SOURCE_DIR) + "/../scenarios/game/records/v1-zen-double-l.txt");
    SavedGame v1;
    std::string why;
    ASSERT_TRUE(SavedGameCodec::decode(v1Text.substr(0, v1Text.find('\n')), v1, why)) << why;
    EXPECT_TRUE(v1.spriteColorsKept);
    EXPECT_EQ(v1.gameType, 2);
    EXPECT_EQ(v1.levelIndex, 4);
    EXPECT_EQ(v1.score, 121100);
    EXPECT_EQ(v1.width, 25);
    EXPECT_EQ(v1.height, 15);
    EXPECT_EQ(v1.playTime, 0x1.6a160ap+6f); // 90.5215225 s, bit for bit
    EXPECT_EQ(v1.random, (std::array<std::uint16_t, 3>{{64632, 7691, 15178}}));

    const std::string v2Text = SavedGameCodec::encode(v1);
    SavedGame v2;
    ASSERT_TRUE(SavedGameCodec::decode(v2Text, v2, why)) << why;
    EXPECT_FALSE(v2.spriteColorsKept);
    EXPECT_EQ(SavedGameCodec::encode(v2), v2Text);
    EXPECT_EQ(GamePlay::hashOf(v2Text), 0x066317899c4011c1ULL) << "the version-2 text of the same game";
}

} // namespace
