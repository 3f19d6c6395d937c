/*
 * Decides whether a decoded saved game could have come from real play, and returns the first rule
 * it breaks as a sentence fragment. The record's shape, level and map are checked first, because
 * the later rules index cells, blocks and figures without testing the bounds again. From the level
 * and the play time it then estimates the most removals a game can have made, and the limits on
 * scores, coverage and multipliers follow from that. The remaining rules run in a fixed order and
 * stop at the first failure, each relying on values the earlier ones have bounded. Floating-point
 * limits are mostly written as negated comparisons, so that NaN fails them.
 */
#include "session/SavedGameCheck.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

#include "app/DisplayGlobals.h"
#include "app/GameContainer.h"
#include "figures/FigureMask.h"
#include "figures/FiguresContainer.h"
#include "levels/LevelsContainer.h"
#include "levels/LevelsLoader.h"
#include "model/RulesTuning.h"
#include "model/TILE_STATE.h"

namespace {

using Game = SavedGame;

// Stepped floats (a clock, a pace raised board by board) may round differently from the copy the
// check computes; anything a crafted record would need to do harm lies far outside this.
bool near(double value, double expected)
{
    // A tenth of a percent plus a small absolute allowance that still works near 0: an expected
    // 100 accepts about 99.9 to 100.1. A NaN compares false here and so is never near anything.
    return std::fabs(value - expected) <= 1e-3 * std::fabs(expected) + 1e-4;
}

bool validMode(int type, float gameTime)
{
    // Exact float comparison is enough because whole numbers such as 240 are held in a float
    // without rounding. An unknown mode number falls to the default and is refused.
    switch (type) {
    case GameContainer::GAME_TYPE_TIME_ATTACK: return gameTime == 240.0f || gameTime == 360.0f || gameTime == 480.0f;
    case GameContainer::GAME_TYPE_ZEN: return gameTime == 0.0f;
    case GameContainer::GAME_TYPE_HUNGER: return gameTime == RulesTuning::kHungerStartSeconds;
    default: return false;
    }
}

bool mapHasTile(const std::string* map, int x, int y)
{
    // Rows may be shorter than the first one, so a column past the end of a row counts as no tile.
    // The caller keeps x at 0 or more and y within the map's rows.
    const std::string& row = map[y];
    return x < static_cast<int>(row.size()) && row[static_cast<std::size_t>(x)] == 'X';
}

bool boardIsMap(const Game& r, const std::string* map, int rows)
{
    // The row count is tested before map[0] is read, so an empty map is refused without touching
    // it. The first row's length is taken as the width of the board.
    if (rows != r.height || rows <= 0 || static_cast<int>(map[0].size()) != r.width)
        return false;
    // Cells are stored column by column: on a board 10 high, column 2 and row 3 is cell 2 * 10 + 3
    // = 23. Only the presence of a tile is compared, so a free tile and one under a block both
    // match an 'X'.
    for (int x = 0; x < r.width; ++x)
        for (int y = 0; y < r.height; ++y)
            if (mapHasTile(map, x, y) != (r.cells[static_cast<std::size_t>(x * r.height + y)].state != TILE_NONE))
                return false;
    return true;
}

// The first two levels have a larger map on tablets than on phones: a record carried from one to
// the other is not damaged, it is of another screen class.
std::string notTheMap(const Game& r, const LevelsLoader& level)
{
    const bool large = LevelsContainer::isLargeScreen(TESSARI_GLOBAL_DISPLAY_DIAGONAL);
    // The catalogue of the other screen class is built on the first mismatch only and then kept
    // for the rest of the run.
    static const std::unique_ptr<LevelsContainer> other(new LevelsContainer(!large));
    const LevelsLoader* there = other->level(static_cast<int>(level.mId));
    const auto size = [](const std::string* map, int rows) {
        return std::to_string(map[0].size()) + " x " + std::to_string(rows) + " tiles";
    };
    // A level that uses the same map array in both catalogues cannot explain the mismatch, so only
    // a different array is tried. A match means the record came from the opposite class to this
    // screen, hence "a phone" when this one is large.
    if (there && there->mMap != level.mMap && boardIsMap(r, there->mMap, there->mMapRows))
        return std::string("it was saved on ") + (large ? "a phone" : "a tablet") + ", whose " + level.mName +
               " board (" + size(there->mMap, there->mMapRows) + ") is not this " + (large ? "tablet" : "phone") +
               "'s (" + size(level.mMap, level.mMapRows) + "); a game goes on only on a screen of its own class";
    return "its board is not the map of " + level.mName;
}

int playableTiles(const LevelsLoader& level)
{
    int tiles = 0;
    for (int y = 0; y < level.mMapRows; ++y)
        tiles += static_cast<int>(std::count(level.mMap[y].begin(), level.mMap[y].end(), 'X'));
    return tiles;
}

// What a game on this level can have reached in its play time. Every removal needs a filling
// grown for at least three rows at the level's pace, and the board holds at most `playable / 9`
// fillings at once, so the removals of the whole game (every board and restart of it) are
// bounded; every score, coverage and multiplier follows from them.
struct Reach {
    int playable = 0;
    int boards = 0; // cleared since the last restart
    double removals = 0; // of the whole game
    double multiplierCap = 0; // over the whole game
};

Reach reachOf(const Game& r, const LevelsLoader& level)
{
    Reach reach;
    // At least 1, because coverageRule divides by it.
    reach.playable = std::max(playableTiles(level), 1);
    // Whole boards only: at 100 a board, a cleared coverage of 200 gives 2. That the value is an
    // exact, non-negative multiple is checked later, in scoreRule.
    reach.boards = r.clearedCoverage / RulesTuning::kBoardClearedCoverage;
    const double shortestGrowth = 3.0 * level.mInitialFillTime;
    // The first division is a whole-number one, since part of a filling does not count. With 45
    // playable tiles and a fill time of 2 s, the shortest growth is 6 s, and 60 s of play allow 5
    // * (60 / 6 + 1) = 55 removals. The extra 1 allows for a board full of fillings beyond the
    // completed rounds.
    reach.removals = (reach.playable / 9) * (r.playTime / shortestGrowth + 1.0);
    // Each removal is taken to have cleared a board and so raised the cap, which makes this an
    // upper limit even for a game restarted many times.
    reach.multiplierCap =
        RulesTuning::kStartMaxMultiplier + RulesTuning::kMaxMultiplierPerBoard * std::floor(reach.removals);
    return reach;
}

// Must run before the other rules: it sets `level` for them and bounds the cell, block and figure
// indices they use. When the catalogue lacks the level, `level` is null but the returned reason is
// not empty, so brokenRule stops before using it.
std::string modeAndMapRule(const Game& r, const LevelsLoader*& level)
{
    // The shape the codec vouches for, again, for a record built by other means.
    if (r.width < 1 || r.height < 1 || r.cells.size() != static_cast<std::size_t>(r.width) * r.height)
        return "its cells do not fill its board";
    // A block index of -1 stands for no block. The index and the block state must agree both ways:
    // a block tile without an index is refused just like a free tile that has one.
    for (const Game::Cell& cell : r.cells)
        if (cell.block < -1 || cell.block >= static_cast<std::int32_t>(r.blocks.size()) || cell.state > TILE_BLOCK ||
            (cell.block >= 0) != (cell.state == TILE_BLOCK))
            return "a cell refers to a block that is not there";
    for (std::int32_t traced : r.tracedCells)
        if (traced < 0 || static_cast<std::size_t>(traced) >= r.cells.size())
            return "a traced tile lies off the board";

    level = LevelsContainer::singleton()->level(r.levelIndex);
    // The index counts from 0 and the message from 1, so index 13 reads as level 14. It is widened
    // before the addition so that the largest index cannot overflow.
    if (!level)
        return "it names level " + std::to_string(static_cast<long long>(r.levelIndex) + 1) +
               ", which the game does not have";
    if (!validMode(r.gameType, r.gameTime))
        return "its mode and time are not a game the menus start";
    if (!boardIsMap(r, level->mMap, level->mMapRows))
        return notTheMap(r, *level);
    // The tiles match the map by now, so what is left to refuse is a covered mark on a place that
    // has no tile.
    for (const Game::Cell& cell : r.cells)
        if (cell.covered && cell.state == TILE_NONE)
            return "its board is not the map of " + level->mName;
    // traceRule uses this index on the level's figures without another test, so a level with an
    // empty figure list must fail here too.
    if (r.figureIndex < 0 || r.figureIndex >= static_cast<int>(level->mFigures.size()))
        return "its figure is not one of the level's";
    return {};
}

// A NaN time left fails the comparison with 0 and so counts as run out. Zen's time is not looked
// at here; clockRule bounds it.
std::string endedRule(const Game& r)
{
    // The totals are added once, when a game ends; a record that says so is of a game over.
    if (r.progressSaved)
        return "its totals were added already: the game had ended";
    // Only the countdowns stop; zen's clock always runs.
    if (!r.timerRunning || (r.gameType != GameContainer::GAME_TYPE_ZEN && !(r.timeLeft > 0.0f)))
        return "its time had run out: the game had ended";
    return {};
}

// Checks the counters first, then the pace, and last the scores and coverage, whose limits use the
// play time, largest filling and multiplier cap accepted before them.
std::string scoreRule(const Game& r, const LevelsLoader& level, const Reach& reach)
{
    const int boards = reach.boards;
    // The multiplier's cap must match the cleared boards exactly, not just stay below a limit. A
    // cleared coverage of 250 is refused as well, since at 100 a board it leaves 50 over.
    if (r.clearedCoverage < 0 || r.clearedCoverage % RulesTuning::kBoardClearedCoverage != 0 ||
        r.maxMultiplier != RulesTuning::kStartMaxMultiplier + RulesTuning::kMaxMultiplierPerBoard * boards ||
        r.multiplier < RulesTuning::kStartMultiplier || r.multiplier > r.maxMultiplier)
        return "it holds a multiplier or cleared boards no game reaches";
    if (!(r.playTime >= 0.0f && r.playTime <= SavedGameCheck::kMaxClockSeconds))
        return "its play time is not one a game reaches";
    // A largest block of 0 means that no filling has been removed yet; otherwise it runs from 9,
    // the tiles of the smallest 3 by 3 filling, up to the whole board. Fillings still on the board
    // are among those created, so the created count cannot be lower.
    if (r.blocksCreated < static_cast<int>(r.fillings.size()) || r.blocksCreated > SavedGameCheck::kMaxCount ||
        r.figuresDrawn < 0 || r.figuresDrawn > r.nextBlockId || r.nextBlockId > SavedGameCheck::kMaxBlockId ||
        r.largestBlock < 0 || (r.largestBlock > 0 && r.largestBlock < 9) || r.largestBlock > reach.playable ||
        r.highestMultiplier < 0 || r.highestMultiplier > reach.multiplierCap)
        return "it holds a count no game reaches";
    if (r.nextLevelUnlocked && r.gameType != GameContainer::GAME_TYPE_TIME_ATTACK)
        return "it holds an unlock only time attack makes";

    // A board cleared needs a filling grown at that board's pace; the pace is the level's, raised
    // by every board.
    double needed = 0.0;
    float lineSpeed = level.mInitialLineSpeed;
    float fillTime = level.mInitialFillTime;
    // Adds up the least time the boards can have taken, with 1% and 1 s of slack. At a fill time
    // of 2 s the first board needs 6 s, so a record with 4 s of play, which allows 5.04 s, is
    // refused there. The same loop arrives at the pace the record must hold now.
    for (int board = 0; board < boards; ++board) {
        needed += 3.0 * fillTime;
        if (needed > r.playTime * 1.01 + 1.0)
            return "it holds more cleared boards than its play time allows";
        lineSpeed *= RulesTuning::kLineSpeedPerBoard;
        fillTime *= RulesTuning::kFillTimePerBoard;
    }
    if (!near(r.lineSpeed, lineSpeed) || !near(r.fillTime, fillTime))
        return "it holds a pace no game reaches";

    const double perRemoval = static_cast<double>(r.largestBlock) * RulesTuning::kPointsPerTile;
    // Covers the score since the last restart: the counted boards' rewards, plus each possible
    // removal at the largest filling's points and the current multiplier cap.
    const double scoreCap =
        static_cast<double>(RulesTuning::kBoardClearedScore) * boards + reach.removals * perRemoval * r.maxMultiplier;
    // Covers the restarted games too. Their boards are not counted in the record, so each removal
    // is taken to have cleared one, at the highest multiplier the whole game allows.
    const double gameScoreCap =
        RulesTuning::kBoardClearedScore * reach.removals + reach.removals * perRemoval * reach.multiplierCap;
    // The two scores are added as doubles, so a pair of large values cannot overflow before the
    // comparison.
    if (r.score < 0 || r.score > scoreCap || r.restartedScore < 0 ||
        static_cast<double>(r.restartedScore) + r.score > gameScoreCap)
        return "it holds a score no game reaches in its play time";
    // Each restarted game's coverage is at most 100 per board it cleared and 99 of its last one,
    // and either needs a removal.
    const double coverageCap = (RulesTuning::kBoardClearedCoverage + 99.0) * reach.removals;
    if (r.boardCoverage < 0 || r.boardCoverage > 99 || r.restartedCover < 0 ||
        static_cast<double>(r.restartedCover) + r.clearedCoverage + r.boardCoverage > coverageCap)
        return "it holds a coverage no game reaches in its play time";
    return {};
}

std::string clockRule(const Game& r, const Reach& reach)
{
    const double limit = SavedGameCheck::kMaxClockSeconds;
    // Each mode gives its own ceiling for the clock; the general clock limit is applied on top of
    // it below.
    double most = limit;
    // Time attack counts down from the chosen length and gains only from cleared boards, so 240 s
    // with 2 boards allows 240 s plus two bonuses. Hunger also gains from fillings: each one is
    // counted as both created and removed, at the large bonuses, whatever the level really gives.
    if (r.gameType == GameContainer::GAME_TYPE_TIME_ATTACK)
        most = r.gameTime + static_cast<double>(RulesTuning::kTimeAttackBoardClearedBonus) * reach.boards;
    else if (r.gameType == GameContainer::GAME_TYPE_HUNGER)
        most = r.gameTime +
               static_cast<double>(RulesTuning::kHungerCreatedBonusLarge + RulesTuning::kHungerRemovedBonusLarge) *
                   r.blocksCreated +
               static_cast<double>(RulesTuning::kHungerBoardClearedBonusLarge) * reach.boards;
    else
        most = r.playTime * 1.01 + 1.0; // zen counts the time played since the last restart
    if (!(r.timeLeft >= 0.0f && r.timeLeft <= std::min(most, limit)))
        return "its clock is past the mode's time and bonuses";
    // The required figure changes after 45 s, one step after at the latest.
    if (!(r.figureTime >= 0.0f && r.figureTime <= RulesTuning::kFigureTimeoutSeconds + 1.0f))
        return "its figure has been shown longer than a figure stays";
    return {};
}

// The walking line's range and the board's scroll limits, as the board sets them for the window
// and tile size the record was measured in.
std::string geometryRule(const Game& r)
{
    const float F = r.tileSize;
    // Checked before anything else here because the board's size and the walking speed below are
    // products of it. A fractional size such as 64.5 is refused.
    if (!(F >= SavedGameCheck::kMinTileSize && F <= SavedGameCheck::kMaxTileSize && F == std::floor(F)))
        return "its tile size is not one of a resource set";
    if (!(r.windowWidth >= 1.0f && r.windowWidth <= SavedGameCheck::kMaxWindowSide && r.windowHeight >= 1.0f &&
          r.windowHeight <= SavedGameCheck::kMaxWindowSide))
        return "its window size is not one of a screen";
    const double boardWidth = static_cast<double>(r.width) * F;
    const double boardHeight = static_cast<double>(r.height) * F;
    // With 20 columns of 64 points the board is 1280 wide, so a 1280 wide window lets the offset
    // reach 2560 to either side.
    if (!(std::fabs(r.offsetX) <= boardWidth + r.windowWidth && std::fabs(r.offsetY) <= boardHeight + r.windowHeight))
        return "its board is scrolled off the screen";
    if (!(r.lineX >= 0.0f && r.lineX <= boardWidth))
        return "its walking line is off the board";
    // The line speed is in tiles, so tiles of 64 points at a speed of 1.5 must give 96. Comparing
    // against the record's own line speed is enough, as scoreRule has already held that to the
    // level's pace.
    if (!near(r.walkSpeed, static_cast<double>(F) * r.lineSpeed))
        return "its walking line's speed is not the level's pace";
    // Allows a little more than one pass for each step of 1/60 s: 10 s of play permit 611. A last
    // aged column of -1 means none yet.
    if (r.linePass < 0 || r.linePass > r.playTime * 61.0 + 1.0 || r.lastAgedColumn < -1 || r.lastAgedColumn >= r.width)
        return "its walking line has made more passes than its play time allows";
    return {};
}

// The tiles of each block, in board order.
std::vector<std::vector<std::int32_t>> tilesOfBlocks(const Game& r)
{
    // A block that no cell names keeps an empty list, which blocksRule then refuses. The block
    // numbers can be used as indices because modeAndMapRule has checked them.
    std::vector<std::vector<std::int32_t>> tiles(r.blocks.size());
    for (std::size_t i = 0; i < r.cells.size(); ++i)
        if (r.cells[i].block >= 0)
            tiles[static_cast<std::size_t>(r.cells[i].block)].push_back(static_cast<std::int32_t>(i));
    return tiles;
}

// The shape that `cells` (x * height + y) cut to their box.
FigureMask maskOf(const std::vector<std::int32_t>& cells, int height)
{
    // The start values lie beyond any real index, so the first cell replaces all four. For an
    // empty list maxX stays at -1, and an empty mask is returned.
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
    for (std::int32_t cell : cells) {
        minX = std::min(minX, cell / height), maxX = std::max(maxX, cell / height);
        minY = std::min(minY, cell % height), maxY = std::max(maxY, cell % height);
    }
    if (maxX < 0)
        return FigureMask();
    // The grid is addressed by row, then column, counted from the box's corner. At height 10,
    // cells 23, 24 and 33 span columns 2 to 3 and rows 3 to 4, which gives a 2 by 2 mask with only
    // its lower right tile missing.
    FigureMask mask(maxY - minY + 1, maxX - minX + 1);
    for (std::int32_t cell : cells)
        mask.mGrid[static_cast<std::size_t>(cell % height - minY)][static_cast<std::size_t>(cell / height - minX)] =
            true;
    mask.calculateBitMask();
    return mask;
}

std::string blocksRule(const Game& r, const LevelsLoader& level)
{
    // The first rotation is enough for counting, as turning a figure keeps its number of tiles. If
    // no figure has a rotation, these start values refuse every block.
    int fewest = 1 << 30, most = 0;
    for (const FiguresContainer& figure : level.mFigures)
        if (!figure.mRotations.empty()) {
            int tiles = 0;
            for (const std::vector<bool>& row : figure.mRotations.front().mGrid)
                tiles += static_cast<int>(std::count(row.begin(), row.end(), true));
            fewest = std::min(fewest, tiles), most = std::max(most, tiles);
        }
    const std::vector<std::vector<std::int32_t>> tiles = tilesOfBlocks(r);
    std::vector<std::int32_t> ids;
    ids.reserve(r.blocks.size());
    for (std::size_t i = 0; i < r.blocks.size(); ++i) {
        const Game::Block& b = r.blocks[i];
        // A block may have lost tiles but never gained them, and one with no tile left should not
        // be in the record.
        if (b.blocksCount != static_cast<int>(tiles[i].size()) || b.blocksCount < 1 || b.initialBlocks < b.blocksCount)
            return "a block's tile count does not agree with the board";
        if (b.initialBlocks < fewest || b.initialBlocks > most)
            return "it holds a block of a size none of the level's figures has";
        // A block still appearing must have at least one tile left to show.
        if (b.id < 0 || b.id >= r.nextBlockId || b.appearedTiles < 0 || b.appearedTiles > b.initialBlocks ||
            (b.appearing && b.appearedTiles >= b.initialBlocks))
            return "it holds a block no game makes";
        // Only fragments age, once a pass at most.
        const bool fragment = b.initialBlocks != b.blocksCount;
        // geometryRule has already limited the number of passes by the play time, so adding 1 to
        // it cannot overflow.
        if (fragment ? (b.age < 0 || b.age > r.linePass + 1 || b.lastLinePass < -1 || b.lastLinePass > r.linePass)
                     : (b.age != 0 || b.lastLinePass != -1))
            return "it holds a block aged past its walking line's passes";
        // Only a whole block can be matched against the figures; a fragment no longer has its
        // figure's shape, so its tile counts must do.
        if (!fragment) {
            const FigureMask shape = maskOf(tiles[i], r.height);
            bool placed = false;
            for (const FiguresContainer& figure : level.mFigures)
                placed = placed || figure.isFullMatch(shape);
            if (!placed)
                return "it holds a block whose shape is none of the level's figures";
        }
        ids.push_back(b.id);
    }
    // Sorting brings equal ids next to each other: 5, 3, 5 becomes 3, 5, 5, and the pair is found
    // in one pass.
    std::sort(ids.begin(), ids.end());
    if (std::adjacent_find(ids.begin(), ids.end()) != ids.end())
        return "two of its blocks have the same id";
    return {};
}

std::string traceRule(const Game& r, const LevelsLoader& level)
{
    std::vector<bool> seen(r.cells.size(), false);
    for (std::int32_t traced : r.tracedCells) {
        // The index needs no test here, as modeAndMapRule has refused traced tiles that lie off
        // the board.
        if (r.cells[static_cast<std::size_t>(traced)].state != TILE_FREE)
            return "its open trace lies on a tile that is not free";
        if (seen[static_cast<std::size_t>(traced)])
            return "its open trace holds a tile twice";
        seen[static_cast<std::size_t>(traced)] = true;
    }
    const FiguresContainer& figure = level.mFigures[static_cast<std::size_t>(r.figureIndex)];
    // Without a trace no stroke may have been used. With one, the strokes must stay below the
    // figure's maximum, and the traced shape has only to fit the figure's bounding box, since an
    // open trace is not yet complete.
    if (r.tracedCells.empty() ? r.strokes != 0
                              : (r.strokes < 0 || r.strokes >= figure.mMaxStrokes ||
                                 !figure.isWhithinBoundingBox(maskOf(r.tracedCells, r.height))))
        return "its open trace is not one the figure allows";
    return {};
}

std::string coverageRule(const Game& r, const Reach& reach)
{
    int covered = 0;
    for (const Game::Cell& cell : r.cells)
        covered += cell.covered ? 1 : 0;
    // Covering the last tile clears the board at once.
    if (covered >= reach.playable)
        return "every tile of its board is covered, which clears a board";
    // Rounded down in whole numbers: 7 of 45 tiles is 700 / 45 = 15. Since a full board was
    // refused just above, the result stays at 99 or less.
    if (r.boardCoverage != covered * 100 / reach.playable)
        return "its coverage does not agree with the covered tiles";
    // Tiles become covered when a filling is removed, and the smallest filling has 9 tiles.
    if (covered > 0 && r.largestBlock < 9)
        return "it holds covered tiles but no removed filling";
    return {};
}

std::string fillingsRule(const Game& r, const Reach& reach)
{
    // A filling takes at least 9 tiles and none may overlap, so 45 playable tiles hold 5 at most.
    if (r.fillings.size() > static_cast<std::size_t>(reach.playable / 9))
        return "it holds more fillings than its board can hold";
    std::vector<bool> taken(r.cells.size(), false);
    for (const Game::Fill& f : r.fillings) {
        // The position is compared with the board's side minus the filling's, which also proves
        // that the filling is no larger than the board. The points are multiplied out only after
        // that, so the product stays small.
        if (f.width < 3 || f.height < 3 || f.left < 0 || f.top < 0 || f.left > r.width - f.width ||
            f.top > r.height - f.height || f.multiplier < 1 || f.multiplier > r.maxMultiplier ||
            f.points != f.width * f.height * RulesTuning::kPointsPerTile || f.lastLinePass < -1 ||
            f.lastLinePass > r.linePass)
            return "it holds a filling no game makes";
        const double rowsHeight = static_cast<double>(f.height) * r.tileSize;
        // Growth takes the fill time once for each row: 3 rows at 2 s make 6 s, and with tiles of
        // 64 points they reach at most 192. A filling still growing cannot flash yet or have
        // passed its duration; once grown, its elapsed time has no upper limit.
        if (!near(f.growDuration, static_cast<double>(f.height) * r.fillTime) || !(f.targetHeight > 0.0f) ||
            !(f.targetHeight <= rowsHeight) || !(f.currentHeight >= 0.0f && f.currentHeight <= f.targetHeight) ||
            !(f.growElapsed >= 0.0f) || !(f.flashElapsed >= 0.0f && f.flashElapsed <= r.playTime + 1.0f) ||
            (f.growing && (f.flashing || f.growElapsed > f.growDuration)))
            return "it holds a filling grown past what its time allows";
        // The bounds above keep each index inside the board. `taken` is shared by all the
        // fillings, so a tile claimed by an earlier one shows the overlap.
        for (int x = f.left; x < f.left + f.width; ++x)
            for (int y = f.top; y < f.top + f.height; ++y) {
                const std::size_t cell = static_cast<std::size_t>(x * r.height + y);
                if (r.cells[cell].state != TILE_BLOCK)
                    return "it holds a filling over tiles without blocks";
                if (taken[cell])
                    return "it holds fillings that overlap";
                taken[cell] = true;
            }
    }
    return {};
}

} // namespace

std::string SavedGameCheck::brokenRule(const SavedGame& r)
{
    const LevelsLoader* level = nullptr;
    std::string why = modeAndMapRule(r, level);
    if (!why.empty())
        return why;
    const Reach reach = reachOf(r, *level);
    // Each step runs only while the reason is still empty, so the first broken rule is the one
    // reported. The order matters: scoreRule bounds the play time and pace that later limits use,
    // and geometryRule bounds the passes and tile size that the block and filling rules rely on.
    if ((why = endedRule(r)).empty() && (why = scoreRule(r, *level, reach)).empty() &&
        (why = clockRule(r, reach)).empty() && (why = geometryRule(r)).empty() &&
        (why = blocksRule(r, *level)).empty() && (why = traceRule(r, *level)).empty() &&
        (why = coverageRule(r, reach)).empty())
        why = fillingsRule(r, reach);
    return why;
}
