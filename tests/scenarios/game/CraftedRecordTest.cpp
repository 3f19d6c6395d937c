// Saved games that lie: a real mid-game record with one field changed and sealed again with a
// correct checksum, put in a fresh data folder and started. A record no real game can be is
// dropped before anything uses it, with one line naming the rule it broke, and the game starts at
// the main menu with the record gone; a value a real game can have resumes and plays on. In the
// sanitizer build any overflow, bad conversion or leak on the way stops the run, so the same
// table shows that no record reaches undefined behaviour.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cfloat>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "engine/store/KeyValueStore.h"
#include "savegame/SavedGameCodec.h"
#include "support/ExecutableRun.h"
#include "support/ScratchDir.h"

namespace {

// Plays a real game of each mode in the headless application, takes the record it saved, changes
// it and starts the application again on the result. realGame keeps one decoded record for each
// mode; runTable copies it, applies a case's change and encodes it, and startWith stores the text,
// runs a script and judges the outcome. The verdict comes from the exit status, the error output,
// the last dump and, for a refused record, the store itself. The enumerators also serve as indexes
// into the list of scripts, so the two must keep the same order.
enum class Source { TIME_ATTACK, ZEN, HUNGER };

// One row of a table. The name appears in failure traces and in the name given to the run, and
// change edits a copy of the source game. refusedFor decides more than the expected message: it
// also selects the script that startWith plays.
struct Crafted {
    const char* name;
    Source source;
    std::function<void(SavedGame&)> change;
    // A part of the line that drops it, or null where the record is a game that goes on.
    const char* refusedFor;
};

// Opens a store of its own on the folder and closes it again before returning, so it reads what is
// on disk. It is called after the application's run has ended.
std::string storedRecord(const std::string& dataDir)
{
    return eng::KeyValueStore(dataDir + "/settings.db").getStringForKey("KEY_SAVED_GAME");
}

// A real game of each mode, sent to the background mid-play: fillings grown and growing, blocks
// cut into fragments, the line on its way.
const SavedGame& realGame(Source source)
{
    // Each mode is played once in the test process, and later cases reuse the result. The returned
    // reference stays good when other modes are added, since a map does not move its entries.
    static std::map<Source, SavedGame> games;
    auto found = games.find(source);
    if (found != games.end())
        return found->second;
    // Indexed by the value of Source: time attack, zen, hunger. Each script ends by going to the
    // background, which is when the record is saved.
    const char* scripts[] = {"seed 7\ngame 8 time 6\nautoplay 95\nbackground\n",
                             "seed 5\ngame 4 zen\nautoplay 67\nbackground\n",
                             "seed 3\ngame 13 hunger\nautoplay 41\nbackground\n"};
    const std::string name = "crafted-source-" + std::to_string(static_cast<int>(source));
    const std::string data = testsupport::scratchDir(name);
    const testsupport::ExecutableOutcome run =
        testsupport::runHeadless(data, scripts[static_cast<int>(source)], name, 800, 480);
    EXPECT_EQ(run.status, 0) << run.err;
    SavedGame game;
    std::string why;
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value. After a
    // failure the function goes on and keeps whatever was decoded.
    EXPECT_TRUE(SavedGameCodec::decode(storedRecord(data), game, why)) << why;
    // Several cases use fillings.front(), which needs at least one filling.
    EXPECT_FALSE(game.fillings.empty()) << name << ": the record shows less than the table needs";
    return games[source] = game;
}

// Counts lines, not occurrences: a line that names the topic twice adds one. That lets startWith
// ask for exactly one message about the saved game.
std::size_t linesAbout(const std::string& text, const std::string& topic)
{
    std::size_t lines = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines += line.find(topic) != std::string::npos;
    return lines;
}

// Starts the application on a folder whose store holds `text` as the saved game and checks what
// the start does with it.
// Returns the data folder.
std::string startWith(const std::string& text, const char* refusedFor, const std::string& name)
{
    const std::string data = testsupport::scratchDir("crafted");
    {
        // The inner block closes this store before the application opens the same file.
        eng::KeyValueStore store(data + "/settings.db");
        store.setStringForKey("KEY_SAVED_GAME", text);
        store.flush();
    }
    // A refused record leaves only the menu to dump. One that is accepted is resumed and played on
    // before a second dump, and since the last JSON line is the one checked, the verdict is about
    // the game after play.
    const std::string script = refusedFor ? "seconds 1\ndump\n" : "seconds 1\ndump\ntap RESUME\nautoplay 20\ndump\n";
    const testsupport::ExecutableOutcome run = testsupport::runHeadless(data, script, "crafted-" + name, 800, 480);
    EXPECT_EQ(run.status, 0) << run.err;
    // A run that failed may have printed no dump to parse, so the remaining checks are skipped.
    if (run.status != 0)
        return data;
    const nlohmann::json last = testsupport::lastJsonLine(run.out);
    if (refusedFor) {
        EXPECT_EQ(last.at("scene"), "MenuMain");
        EXPECT_EQ(linesAbout(run.err, "saved game"), 1u) << run.err;
        EXPECT_NE(run.err.find(refusedFor), std::string::npos) << run.err;
        // Being at the menu is not enough: the record must also be gone from the store, or the
        // next start would meet it again.
        EXPECT_TRUE(storedRecord(data).empty());
    } else {
        EXPECT_EQ(linesAbout(run.err, "saved game"), 0u) << run.err;
        const std::string scene = last.at("scene").get<std::string>();
        // The summary counts as success too, because a resumed game may end during the autoplay,
        // as one with half a second left can.
        EXPECT_TRUE(scene == "GameScene" || scene == "GameSummary") << scene;
    }
    return data;
}

void runTable(const Crafted* cases, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const Crafted& c = cases[i];
        SCOPED_TRACE(c.name);
        // A copy, so that one case's change does not reach the next case through the kept game.
        SavedGame game = realGame(c.source);
        c.change(game);
        startWith(SavedGameCodec::encode(game), c.refusedFor, c.name);
    }
}

// The first cell of the board in `state`.
SavedGame::Cell& firstCell(SavedGame& g, std::uint8_t state)
{
    for (SavedGame::Cell& cell : g.cells)
        if (cell.state == state)
            return cell;
    // Without a cell in that state the first cell stands in, because the function has to return a
    // reference to something.
    return g.cells.front();
}

// A fragment is a block whose present tile count differs from the count it began with. If no block
// has been cut, the first block is returned instead.
SavedGame::Block& firstFragment(SavedGame& g)
{
    for (SavedGame::Block& block : g.blocks)
        if (block.initialBlocks != block.blocksCount)
            return block;
    return g.blocks.front();
}

TEST(CraftedRecord, totals_and_scores_no_game_reaches_are_refused)
{
    // Most values are extremes of their type, but the first case is about a sum: 2147483600 + 48
    // is 2147483648, one more than the largest int, though each part fits. Some rules share a word
    // such as "count", so for those the check shows the kind of rule that refused the record, not
    // the field.
    const Crafted cases[] = {
        {"cleared coverage near the top of an int", Source::ZEN,
         [](SavedGame& g) { g.clearedCoverage = 2147483600, g.boardCoverage = 48; }, "cleared boards"},
        {"restarted score at the top of 64 bits", Source::ZEN, [](SavedGame& g) { g.restartedScore = INT64_MAX; },
         "score"},
        {"restarted coverage at the top of 64 bits", Source::ZEN, [](SavedGame& g) { g.restartedCover = INT64_MAX; },
         "coverage"},
        {"score at the top of an int", Source::ZEN, [](SavedGame& g) { g.score = INT_MAX; }, "score"},
        {"one filling stacked 5000 times", Source::ZEN,
         [](SavedGame& g) { g.fillings.assign(5000, g.fillings.front()); }, "number of fillings"},
        {"one filling twice", Source::ZEN, [](SavedGame& g) { g.fillings.push_back(g.fillings.front()); }, "overlap"},
        {"totals already added", Source::ZEN, [](SavedGame& g) { g.progressSaved = true; }, "game had ended"},
        {"a multiplier cap no board gives", Source::ZEN, [](SavedGame& g) { g.maxMultiplier = INT_MAX; }, "multiplier"},
        {"a multiplier over its cap", Source::ZEN, [](SavedGame& g) { g.multiplier = g.maxMultiplier + 1; },
         "multiplier"},
        {"figures drawn at the top of an int", Source::ZEN, [](SavedGame& g) { g.figuresDrawn = INT_MAX; }, "count"},
        {"fillings created at the top of an int", Source::ZEN, [](SavedGame& g) { g.blocksCreated = INT_MAX; },
         "count"},
        {"a largest block bigger than the board", Source::ZEN, [](SavedGame& g) { g.largestBlock = INT_MAX; }, "count"},
        {"a highest multiplier no game reaches", Source::ZEN, [](SavedGame& g) { g.highestMultiplier = INT_MAX; },
         "count"},
        {"an unlock outside time attack", Source::ZEN, [](SavedGame& g) { g.nextLevelUnlocked = true; }, "unlock"},
    };
    // The element count is taken here, where cases is still an array; inside runTable it is only a
    // pointer.
    runTable(cases, sizeof cases / sizeof cases[0]);
}

TEST(CraftedRecord, clocks_lines_and_positions_no_game_reaches_are_refused)
{
    // FLT_MAX is a finite number, so a check for infinity or NaN alone would let these cases
    // through; they need real bounds. 1e-40f is above zero yet smaller than the least normal
    // float, about 1.18e-38, so asking for a positive tile size would not be enough either.
    const Crafted cases[] = {
        {"time attack already over", Source::TIME_ATTACK, [](SavedGame& g) { g.timeLeft = 0, g.timerRunning = false; },
         "time had run out"},
        {"a stopped countdown", Source::HUNGER, [](SavedGame& g) { g.timerRunning = false; }, "time had run out"},
        {"a billion seconds left", Source::TIME_ATTACK, [](SavedGame& g) { g.timeLeft = 1e9f; }, "clock"},
        {"zen at the largest float", Source::ZEN, [](SavedGame& g) { g.timeLeft = FLT_MAX; }, "clock"},
        {"hunger at the largest float", Source::HUNGER, [](SavedGame& g) { g.timeLeft = FLT_MAX; }, "clock"},
        {"play time at the largest float", Source::ZEN, [](SavedGame& g) { g.playTime = FLT_MAX; }, "play time"},
        {"a figure shown for ever", Source::ZEN, [](SavedGame& g) { g.figureTime = FLT_MAX; }, "figure"},
        {"a line that stands", Source::ZEN, [](SavedGame& g) { g.walkSpeed = 0; }, "speed"},
        {"a line that walks back", Source::ZEN, [](SavedGame& g) { g.walkSpeed = -g.walkSpeed; }, "speed"},
        {"a line at the largest speed", Source::ZEN, [](SavedGame& g) { g.walkSpeed = FLT_MAX; }, "speed"},
        {"a line far to the left", Source::ZEN, [](SavedGame& g) { g.lineX = -FLT_MAX; }, "off the board"},
        {"a pace no board gives", Source::ZEN, [](SavedGame& g) { g.lineSpeed *= 3; }, "pace"},
        {"a denormal tile size", Source::ZEN, [](SavedGame& g) { g.tileSize = 1e-40f; }, "tile size"},
        {"a board scrolled to the largest float", Source::ZEN, [](SavedGame& g) { g.offsetX = FLT_MAX; }, "scrolled"},
        {"a board scrolled to the lowest float", Source::ZEN, [](SavedGame& g) { g.offsetY = -FLT_MAX; }, "scrolled"},
        {"passes at the top of an int", Source::ZEN, [](SavedGame& g) { g.linePass = INT_MAX; }, "passes"},
        {"an aged column past the board", Source::ZEN, [](SavedGame& g) { g.lastAgedColumn = INT_MAX; }, "passes"},
    };
    runTable(cases, sizeof cases / sizeof cases[0]);
}

TEST(CraftedRecord, boards_no_game_reaches_are_refused)
{
    const Crafted cases[] = {
        {"every tile covered", Source::ZEN,
         [](SavedGame& g) {
             for (SavedGame::Cell& cell : g.cells)
                 cell.covered = cell.state != 0;
         },
         "every tile"},
        {"a block on a free tile", Source::ZEN,
         [](SavedGame& g) {
             SavedGame::Cell& cell = firstCell(g, 1);
             cell.state = 2;
             // The new block is appended below, so its index is the present size: with 5 blocks it
             // becomes number 5.
             cell.block = static_cast<std::int32_t>(g.blocks.size());
             SavedGame::Block block;
             // Taking the id from the counter and advancing it keeps the ids consistent, which
             // leaves the block's size as the rule to break.
             block.id = g.nextBlockId++;
             block.initialBlocks = block.blocksCount = 1;
             g.blocks.push_back(block);
         },
         "size"},
        {"one block over every block tile", Source::ZEN,
         [](SavedGame& g) {
             int tiles = 0;
             for (SavedGame::Cell& cell : g.cells)
                 if (cell.block >= 0)
                     cell.block = 0, ++tiles;
             g.blocks.resize(1);
             // The counts match the tiles that now point to the block, so the record agrees with
             // itself and only the size is impossible.
             g.blocks[0].initialBlocks = g.blocks[0].blocksCount = tiles;
         },
         "size"},
        {"a whole block of a shape no figure has", Source::ZEN,
         [](SavedGame& g) {
             // Two free tiles far apart become one block of two tiles.
             int placed = 0;
             SavedGame::Block block;
             block.id = g.nextBlockId++;
             block.initialBlocks = block.blocksCount = 2;
             // Each outer step starts a third of the board further on, and the inner loop takes
             // the first free tile from there. With 90 cells the searches begin at 0, 30 and 60,
             // and the outer loop ends once two tiles are placed.
             for (std::size_t i = 0; i < g.cells.size() && placed < 2; i += g.cells.size() / 3)
                 for (std::size_t k = i; k < g.cells.size(); ++k)
                     if (g.cells[k].state == 1) {
                         // Both tiles get the same index, since the block is appended only after
                         // the loops. The change of state also keeps the second search from taking
                         // the first tile again.
                         g.cells[k].state = 2, g.cells[k].block = static_cast<std::int32_t>(g.blocks.size());
                         ++placed;
                         break;
                     }
             g.blocks.push_back(block);
         },
         "shape"},
        {"a fragment aged past the passes", Source::ZEN, [](SavedGame& g) { firstFragment(g).age = INT_MAX; }, "aged"},
        {"a block id past the next one", Source::ZEN, [](SavedGame& g) { g.nextBlockId = INT_MAX; }, "count"},
        {"every free tile one open trace", Source::ZEN,
         [](SavedGame& g) {
             // The old trace is dropped first, so each free tile is listed exactly once.
             g.tracedCells.clear();
             for (std::size_t i = 0; i < g.cells.size(); ++i)
                 if (g.cells[i].state == 1)
                     g.tracedCells.push_back(static_cast<std::int32_t>(i));
             g.strokes = 1;
         },
         "open trace"},
        {"strokes at the top of an int", Source::ZEN, [](SavedGame& g) { g.strokes = INT_MAX; }, "open trace"},
        {"a filling at the largest multiplier", Source::ZEN,
         [](SavedGame& g) { g.fillings.front().multiplier = INT_MAX; }, "filling"},
        {"a filling grown for ever", Source::ZEN,
         [](SavedGame& g) {
             // The filling is marked as growing as well, so the huge elapsed time belongs to a
             // growth still under way.
             g.fillings.front().growing = true;
             g.fillings.front().growElapsed = FLT_MAX;
         },
         "filling"},
        {"100000 fillings", Source::ZEN, [](SavedGame& g) { g.fillings.assign(100000, g.fillings.front()); },
         "number of fillings"},
    };
    runTable(cases, sizeof cases / sizeof cases[0]);
}

TEST(CraftedRecord, a_record_longer_than_any_saved_game_is_refused_by_its_size_and_its_space_given_back)
{
    // The text goes to startWith without the codec's encode, four characters over the limit, and
    // the expected message is about its length, not its content.
    const std::string data = startWith(std::string(SavedGameCodec::kMaxTextSize + 4, 'A'), "bytes long", "too-long");
    std::uintmax_t stored = 0;
    // SQLite may hold the data in the database file or in its write-ahead log, so the two sizes
    // are added.
    for (const char* suffix : {"", "-wal"}) {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(data + "/settings.db" + suffix, error);
        // A missing file counts as nothing. On an error file_size returns the largest uintmax_t,
        // which would wrap the sum if it were added.
        stored += error ? 0 : size;
    }
    // 1u << 20 is 1048576 bytes for both files together.
    EXPECT_LT(stored, 1u << 20);
}

TEST(CraftedRecord, values_a_real_game_can_hold_resume_and_play_on)
{
    // The null in each row makes startWith tap RESUME, play on and expect no message about the
    // saved game. The line's position in the third case is the left edge of the last column: with
    // 20 columns of 60 it is 19 * 60 = 1140.
    const Crafted cases[] = {
        {"a figure about to change", Source::ZEN, [](SavedGame& g) { g.figureTime = 45.0f; }, nullptr},
        {"the last half second of time attack", Source::TIME_ATTACK, [](SavedGame& g) { g.timeLeft = 0.5f; }, nullptr},
        {"the line at the end of the board", Source::HUNGER,
         [](SavedGame& g) { g.lineX = static_cast<float>(g.width - 1) * g.tileSize; }, nullptr},
        {"measured on another window", Source::ZEN,
         [](SavedGame& g) {
             // This must come before tileSize is overwritten, as it needs the old size. A line at
             // 120 with tiles of 60 moves to 80 with tiles of 40, which is column 2 in both.
             g.lineX *= 40 / g.tileSize;
             g.tileSize = 40, g.windowWidth = 480, g.windowHeight = 320, g.offsetX = 0, g.offsetY = 0;
             // The walking speed is the pace times the tile size, so it is worked out again from
             // the new size.
             g.walkSpeed = g.tileSize * g.lineSpeed;
             for (SavedGame::Fill& f : g.fillings)
                 f.targetHeight = f.currentHeight = static_cast<float>(f.height) * g.tileSize - 6;
         },
         nullptr},
    };
    runTable(cases, sizeof cases / sizeof cases[0]);
}

} // namespace
