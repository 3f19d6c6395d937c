// The saved game's record: what decoding refuses (cut off, damaged, another version, a shape no
// encoder writes), what the catalogue refuses (a game this build cannot have played), and the
// random sequence's state taken and put back.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>

#include "levels/LevelsContainer.h"
#include "levels/LevelsLoader.h"
#include "model/RandomSource.h"
#include "savegame/SavedGameCodec.h"
#include "session/SavedGameCheck.h"

namespace {

// A hunger game on the first level's map with a fragment of three tiles (of an L of four) on its
// first three free cells.
SavedGame firstLevelGame()
{
    // Speeds, fill time and map are copied from the catalogue rather than written as numbers, so
    // the record agrees with level index 0 and passes the catalogue check until a test damages it.
    const LevelsLoader& level = *LevelsContainer::singleton()->mLevels.front();
    SavedGame game;
    game.levelIndex = 0;
    game.gameType = 3;
    game.gameTime = 30.0f;
    game.timeLeft = 30.0f;
    game.windowWidth = 800;
    game.windowHeight = 480;
    game.tileSize = 60;
    game.lineSpeed = level.mInitialLineSpeed;
    game.fillTime = level.mInitialFillTime;
    // The same pace in pixels instead of tiles: at 0.6 tiles a second, 60 * 0.6 = 36.
    game.walkSpeed = game.tileSize * game.lineSpeed;
    game.width = static_cast<int>(level.mMap[0].size());
    game.height = level.mMapRows;
    game.cells.resize(static_cast<std::size_t>(game.width * game.height));
    int placed = 0;
    for (int x = 0; x < game.width; ++x)
        for (int y = 0; y < game.height; ++y) {
            // Cells are stored column by column while the map is read row first, so on a board 8
            // tiles high the cell at x = 1, y = 2 is index 1 * 8 + 2 = 10.
            SavedGame::Cell& cell = game.cells[static_cast<std::size_t>(x * game.height + y)];
            const bool tile = level.mMap[y][static_cast<std::size_t>(x)] == 'X';
            cell.state = tile ? 1 : 0;
            // The walk goes down each column in turn, so the fragment takes the first three free
            // cells in storage order. A covered cell needs both state 2 and a block, and the block
            // is an index into the block list, not the block's id.
            if (tile && placed < 3) {
                cell.state = 2;
                cell.block = 0;
                ++placed;
            }
        }
    SavedGame::Block block;
    // The id differs on purpose from the block's index, 0, and stays below the next id to be given
    // out. The count of three must equal the number of cells that point at this block.
    block.id = 4;
    block.initialBlocks = 4;
    block.blocksCount = 3;
    game.blocks.push_back(block);
    game.nextBlockId = 9;
    game.random = {{0x330e, 7, 0}};
    return game;
}

// The same map with a fragment of its own on every free cell and no filling: the most blocks a
// record can hold.
SavedGame blocksEverywhere()
{
    SavedGame game = firstLevelGame();
    // The old fragment goes first, so that the indices given out below start at 0. Its three cells
    // still have a state other than 0 and are assigned again with the rest.
    game.blocks.clear();
    for (SavedGame::Cell& cell : game.cells)
        if (cell.state != 0) {
            cell.state = 2;
            // The list's size before the push is the index the new block will get, so this must be
            // read before the block is added.
            cell.block = static_cast<std::int32_t>(game.blocks.size());
            SavedGame::Block block;
            block.id = cell.block;
            block.initialBlocks = 2;
            block.blocksCount = 1;
            game.blocks.push_back(block);
        }
    // Ids run from 0 to one less than the number of blocks, which makes the count itself the first
    // unused id.
    game.nextBlockId = static_cast<std::int32_t>(game.blocks.size());
    return game;
}

TEST(SavedGameRecord, a_game_decodes_to_the_record_that_was_encoded)
{
    for (const SavedGame& full : {firstLevelGame(), blocksEverywhere()}) {
        SavedGame back;
        std::string why;
        const std::string text = SavedGameCodec::encode(full);
        ASSERT_TRUE(SavedGameCodec::decode(text, back, why)) << why;
        // Encoding the decoded game again compares every field the encoder writes at once, without
        // a comparison operator on the record.
        EXPECT_EQ(SavedGameCodec::encode(back), text);
        EXPECT_EQ(SavedGameCheck::brokenRule(back), "");
    }
    SavedGame game = firstLevelGame();
    game.score = 123456;
    game.playTime = 100000.1f; // not a round number: kept bit for bit
    game.largestBlock = 12;
    // Larger than 4294967295, so the value survives only if it is kept in more than 32 bits. The
    // direct comparisons below are needed because a value narrowed while encoding could still give
    // the same text twice.
    game.restartedScore = 5000000000LL;
    game.figureColor = {1, 2, 3};
    const std::string text = SavedGameCodec::encode(game);
    SavedGame back;
    std::string why;
    ASSERT_TRUE(SavedGameCodec::decode(text, back, why)) << why;
    EXPECT_EQ(SavedGameCodec::encode(back), text);
    EXPECT_EQ(back.playTime, game.playTime);
    EXPECT_EQ(back.restartedScore, game.restartedScore);
    EXPECT_EQ(SavedGameCheck::brokenRule(back), "");
}

// A version-1 record (a real one, as players' devices hold them) and the version-2 record this
// game writes of it decode into the same game; only version 1 brings the sprites' tints, which a
// version-2 record leaves to the board to rebuild.
TEST(SavedGameRecord, a_version_1_record_decodes_into_the_same_game_as_its_version_2_record)
{
    std::ifstream in(std::string(TESSARIX_TEST_SOURCE_DIR) + "/../scenarios/game/records/v1-zen-double-l.txt");
    std::string v1Text;
    // Only the first line is the record, taken without its newline. If the file cannot be opened
    // the text stays empty, decoding refuses it and the test stops at the next assertion.
    std::getline(in, v1Text);
    SavedGame v1;
    std::string why;
    ASSERT_TRUE(SavedGameCodec::decode(v1Text, v1, why)) << why;
    EXPECT_TRUE(v1.spriteColorsKept);
    EXPECT_EQ(SavedGameCheck::brokenRule(v1), "");
    bool tinted = false;
    // Cells without a block are skipped, as their colour says nothing about a sprite. One tinted
    // sprite is enough to show that the fixture can tell the two versions apart.
    for (const SavedGame::Cell& cell : v1.cells)
        tinted = tinted || (cell.block >= 0 && !(cell.spriteColor == eng::RgbColor::white()));
    EXPECT_TRUE(tinted) << "the fixture's sprites had tints";

    const std::string v2Text = SavedGameCodec::encode(v1);
    // Four characters carry three bytes, so characters 4 to 7 hold bytes 3 to 5: the last letter
    // of the tag and the two bytes of the version.
    EXPECT_EQ(v2Text.substr(4, 4), "RwIA") << "written as version 2";
    EXPECT_LT(v2Text.size(), v1Text.size()) << "three bytes fewer a cell";
    SavedGame v2;
    ASSERT_TRUE(SavedGameCodec::decode(v2Text, v2, why)) << why;
    EXPECT_FALSE(v2.spriteColorsKept);
    EXPECT_EQ(SavedGameCheck::brokenRule(v2), "");
    EXPECT_EQ(SavedGameCodec::encode(v2), v2Text) << "the same game, field for field";
    for (const SavedGame::Cell& cell : v2.cells)
        EXPECT_TRUE(cell.spriteColor == eng::RgbColor::white());
}

TEST(SavedGameRecord, every_cut_off_record_is_refused)
{
    const std::string text = SavedGameCodec::encode(firstLevelGame());
    // Every length from empty to one character short is tried, including those that split a group
    // of four characters. The full length is left out because it decodes.
    for (std::size_t size = 0; size < text.size(); ++size) {
        SavedGame game;
        std::string why;
        EXPECT_FALSE(SavedGameCodec::decode(text.substr(0, size), game, why)) << size;
    }
}

// A header that claims a body past the cap: the reason is the cap, not a record cut off.
TEST(SavedGameRecord, a_header_claiming_a_body_over_the_cap_is_refused_for_that)
{
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // 17 * 1048576 = 17825792, the number the reason has to quote.
    const std::uint32_t size = 17u << 20;
    std::string bytes = "TSXG";
    // The length is given because the second byte is zero, and a string built from the bare
    // literal would end before it.
    bytes += std::string("\x01\x00", 2);
    // Low byte first: 17825792 is 0x01100000 and is written as 00 00 10 01.
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>((size >> (8 * i)) & 0xff);
    bytes += std::string(4, '\0'); // the checksum is never reached
    // Tag 4, version 2, size 4 and checksum 4 make 14 bytes; this one makes 15, which is five
    // groups and 20 characters.
    bytes += '\0'; // whole groups of three bytes: no padding to write
    std::string encoded;
    for (std::size_t i = 0; i + 2 < bytes.size(); i += 3) {
        // The casts keep a byte of 0x80 or more from being sign-extended over its neighbours where
        // char is signed.
        const unsigned word = (static_cast<unsigned char>(bytes[i]) << 16) |
                              (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                              static_cast<unsigned char>(bytes[i + 2]);
        // The highest six bits come first, at shifts 18, 12, 6 and 0.
        for (int shift = 18; shift >= 0; shift -= 6)
            encoded += alphabet[(word >> shift) & 63];
    }
    // Six characters are 36 bits: the four tag bytes and the upper half of the version's low byte.
    // That half is zero in versions 1 and 2 alike, so the comparison holds although the encoder
    // writes version 2.
    ASSERT_EQ(encoded.substr(0, 6), SavedGameCodec::encode(firstLevelGame()).substr(0, 6)) << "the encoder's tag";
    SavedGame game;
    std::string why;
    // One body byte follows the header, so the record is also too short. The two checks on the
    // reason pin down that the claimed size is judged before the missing bytes.
    EXPECT_FALSE(SavedGameCodec::decode(encoded, game, why));
    EXPECT_NE(why.find("claims a body of 17825792 bytes"), std::string::npos) << why;
    EXPECT_EQ(why.find("cut off"), std::string::npos) << why;
}

TEST(SavedGameRecord, a_record_whose_fields_contradict_each_other_is_refused_with_the_reason)
{
    // Each case breaks a sound record in one way and names a piece of the expected reason, so a
    // refusal on other grounds fails the test. The overflow case has sides whose product is
    // 30601666560, too large for a 32-bit int.
    const struct {
        const char* name;
        std::function<void(SavedGame&)> damage;
        const char* said;
    } cases[] = {
        {"unknown tile state", [](SavedGame& g) { g.cells[0].state = 3; }, "unknown state"},
        {"block not there", [](SavedGame& g) { g.cells[5].state = 2, g.cells[5].block = 1; }, "not there"},
        {"block without its state", [](SavedGame& g) { g.cells[5].block = 0; }, "does not agree"},
        {"tile count", [](SavedGame& g) { g.blocks[0].blocksCount = 2; }, "tile count"},
        {"no board", [](SavedGame& g) { g.width = 0; }, "board size"},
        {"sides whose product overflows", [](SavedGame& g) { g.width = 14942220, g.height = 2048; }, "board size"},
        {"cells short of the board", [](SavedGame& g) { g.cells.pop_back(); }, "do not fill"},
        {"not a number", [](SavedGame& g) { g.timeLeft = std::nanf(""); }, "not finite"},
        {"traced off the board", [](SavedGame& g) { g.tracedCells.push_back(-1); }, "off the board"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SavedGame game = firstLevelGame();
        c.damage(game);
        SavedGame back;
        std::string why;
        // The damage is done before encoding, so the text itself is intact and decoding gets as
        // far as the fields.
        EXPECT_FALSE(SavedGameCodec::decode(SavedGameCodec::encode(game), back, why));
        EXPECT_NE(why.find(c.said), std::string::npos) << why;
    }
}

TEST(SavedGameRecord, a_record_of_a_game_this_catalogue_cannot_have_played_is_refused)
{
    // These records go straight to the catalogue check without being encoded. Reasons count levels
    // from one, so index 13 is reported as level 14, while index 12 does exist and fails on its
    // map instead.
    const struct {
        const char* name;
        std::function<void(SavedGame&)> damage;
        const char* said;
    } cases[] = {
        {"no such level", [](SavedGame& g) { g.levelIndex = 13; }, "level 14"},
        {"hunger of 31 s", [](SavedGame& g) { g.gameTime = 31.0f; }, "mode and time"},
        {"another level's map", [](SavedGame& g) { g.levelIndex = 12; }, "not the map"},
        {"a tile outside the map", [](SavedGame& g) { g.cells[0].state = 1; }, "not the map"},
        {"multiplier over its cap", [](SavedGame& g) { g.multiplier = 6; }, "no game reaches"},
        {"coverage of 100 on a board", [](SavedGame& g) { g.boardCoverage = 100; }, "no game reaches"},
        {"a figure the level lacks", [](SavedGame& g) { g.figureIndex = 99; }, "figure"},
        {"a slower pace", [](SavedGame& g) { g.lineSpeed /= 2; }, "pace"},
        {"a filling over free tiles",
         [](SavedGame& g) {
             SavedGame::Fill fill;
             // The rectangle covers 3 * 3 = 9 cells, but the record has only three tiles with a
             // block, so at least six lie bare under the filling.
             fill.left = 1, fill.top = 1, fill.width = 3, fill.height = 3, fill.multiplier = 1, fill.points = 900;
             // The growing time is one fill time for each of the three rows.
             fill.growDuration = 3 * g.fillTime, fill.targetHeight = 150;
             g.fillings.push_back(fill);
             g.blocksCreated = 1;
         },
         "without blocks"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SavedGame game = firstLevelGame();
        c.damage(game);
        // A sound game gives an empty reason, in which no expected words are found, so a case that
        // goes unnoticed fails below.
        const std::string why = SavedGameCheck::brokenRule(game);
        EXPECT_NE(why.find(c.said), std::string::npos) << why;
    }
}

TEST(SavedGameRecord, the_random_sequence_goes_on_from_a_state_put_back)
{
    RandomSource::seed(42);
    // One draw moves the sequence off its seed, so the state taken next is from the middle and
    // seeding again with 42 would not reproduce it.
    RandomSource::next();
    const auto state = RandomSource::state();
    // Braced initialisers are evaluated left to right, so the draws are stored in the order they
    // were made.
    const long expected[3] = {RandomSource::next(), RandomSource::next(), RandomSource::next()};
    RandomSource::seed(7); // another game in between
    RandomSource::restoreState(state);
    for (long draw : expected)
        EXPECT_EQ(RandomSource::next(), draw);
}

} // namespace
