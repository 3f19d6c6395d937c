// Fill detection on the worst boards the maps allow: every map's board with every free tile a
// block. Three cases per board:
// - fromEmpty: the scan right after the figure that completed the board, no fillings yet; the
//   callback counts the creations (and replacements) it reports.
// - kept: the fillings the earlier scans made are kept, as the game keeps them, and the board
//   scanned again (the case the budget names).
// - and one board that keeps 20 fillings from earlier scans, some finished, some growing, when
//   the rest of it fills up at once.
// Each case first checks that the game's scan and the plain rule (tests/support/PlainFillScan.h,
// a linear search for duplicates) give the same candidates, fillings and callbacks in the same
// order, then times the game's scan; `linear_ms` is the plain rule's time on the same board and
// `xLinear` how many times faster the game's scan is.

#include <benchmark/benchmark.h>

#include "board/Board.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/files/FileUtils.h"
#include "engine/store/KeyValueStore.h"
#include "filling/Filling.h"
#include "filling/IOnFillingCallback.h"
#include "levels/LevelMaps.h"
#include "levels/LevelsLoader.h"
#include "support/PlainFillScan.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <list>
#include <string>
#include <system_error>
#include <vector>

namespace {

std::string& scratchDir()
{
    static std::string dir;
    return dir;
}

void removeScratchDir()
{
    eng::KeyValueStore::shared().close();
    std::error_code ignored;
    std::filesystem::remove_all(scratchDir(), ignored);
}

// The game container behind the filling reads saved settings; keep them out of the user's.
void useScratchDataDir()
{
    if (!scratchDir().empty())
        return;
    char pattern[] = "/tmp/tessarix-bench-XXXXXX";
    if (!mkdtemp(pattern))
        return;
    scratchDir() = pattern;
    eng::FileUtils::shared().setDataDir(scratchDir());
    eng::KeyValueStore::shared().reopen();
    std::atexit(removeScratchDir);
}

// Counts what the scan reports and keeps the order, so two scans can be compared.
struct CountingCallback : IOnFillingCallback {
    std::vector<BoundingBox> created;
    void onFilledBlockCreated(FillBlockBox const& fill) override { created.push_back(fill); }
    void onFilledBlockRemoved(FillBlockBox&, bool& removedAll) override { removedAll = false; }
    void onRemoveAllFragments() override {}
};

struct MapCase {
    const char* name;
    const std::string* rows;
    int rowCount;
};

template <std::size_t N>
MapCase mapCase(const char* name, const std::string (&rows)[N])
{
    return {name, rows, static_cast<int>(N)};
}

const std::vector<MapCase>& builtInMaps()
{
    static const std::vector<MapCase> maps = {
        mapCase("APPETIZER_small", LevelMaps::sAppetizerSmall),
        mapCase("APPETIZER_large", LevelMaps::sAppetizerLarge),
        mapCase("TWIST_small", LevelMaps::sTwistSmall),
        mapCase("TWIST_large", LevelMaps::sTwistLarge),
        mapCase("CROSS", LevelMaps::sCross),
        mapCase("SQUARE", LevelMaps::sSquare),
        mapCase("DOUBLE_L", LevelMaps::sDoubleL),
        mapCase("CAKE", LevelMaps::sCake),
        mapCase("CPlusPlus", LevelMaps::sCPlusPlus),
        mapCase("RECTS", LevelMaps::sRects),
        mapCase("PUZZLE", LevelMaps::sPuzzle),
        mapCase("STAIRS", LevelMaps::sStairs),
        mapCase("T", LevelMaps::sT),
        mapCase("LAYERS", LevelMaps::sLayers),
        mapCase("SUNFLOWER", LevelMaps::sSunflower),
    };
    return maps;
}

// A board loaded from a map and a filling on it, with a counting callback.
class BenchBoard {
public:
    explicit BenchBoard(const MapCase& map) : mBoard(new Board())
    {
        useScratchDataDir();
        mBoard->mTileSize = 60.0f;
        mBoard->mWinSize = eng::Size(1280.0f, 720.0f);
        LevelsLoader::loadMapFromAscii(mBoard, map.rows, map.rowCount);
        mFilling = Filling::fillingNode();
        mFilling->retain();
        eng::AutoreleasePool::shared().drain();
        mFilling->mBoard = mBoard;
        mFilling->mCallback = &mCalls;
    }
    ~BenchBoard()
    {
        mFilling->release();
        mBoard->release();
    }
    BenchBoard(const BenchBoard&) = delete;
    BenchBoard& operator=(const BenchBoard&) = delete;

    void fillEveryFreeTile()
    {
        for (auto& column : mBoard->mTileStates)
            for (TILE_STATE& state : column)
                if (state == TILE_FREE)
                    state = TILE_BLOCK;
    }

    // The fillings as the game leaves them after scanning until nothing changes.
    void scanUntilSettled()
    {
        while (mFilling->checkFilling()) {
        }
        mCalls.created.clear();
    }

    Board* board() const { return mBoard; }
    Filling* filling() const { return mFilling; }
    CountingCallback& calls() { return mCalls; }

private:
    Board* mBoard;
    Filling* mFilling;
    CountingCallback mCalls;
};

// What a scan leaves, for comparing two of them.
struct Outcome {
    std::vector<BoundingBox> candidates;
    std::vector<BoundingBox> fillings;
    std::vector<BoundingBox> reported;
    bool operator==(const Outcome& other) const
    {
        return candidates == other.candidates && fillings == other.fillings && reported == other.reported;
    }
};

template <class Scan>
Outcome scanOnce(BenchBoard& board, const std::list<FillBlockBox>& startFillings, Scan scan)
{
    board.filling()->mFillings = startFillings;
    board.calls().created.clear();
    scan();
    Outcome outcome{board.filling()->mCandidates,
                    {board.filling()->mFillings.begin(), board.filling()->mFillings.end()},
                    board.calls().created};
    return outcome;
}

// Mean milliseconds of the plain rule from the given fillings (at least 3 runs, about 0.2 s).
double plainRuleMs(BenchBoard& board, const std::list<FillBlockBox>& startFillings)
{
    using Clock = std::chrono::steady_clock;
    int runs = 0;
    Clock::duration spent{};
    while (runs < 3 || spent < std::chrono::milliseconds(200)) {
        board.filling()->mFillings = startFillings;
        const auto start = Clock::now();
        testsupport::PlainFillScan(*board.filling()).checkFilling();
        spent += Clock::now() - start;
        ++runs;
    }
    return std::chrono::duration<double, std::milli>(spent).count() / runs;
}

// Checks the game's scan against the plain rule, then times it from `startFillings` each time.
void measureScan(benchmark::State& state, BenchBoard& board, const std::list<FillBlockBox>& startFillings)
{
    Filling& filling = *board.filling();
    const Outcome plain = scanOnce(board, startFillings, [&] { testsupport::PlainFillScan(filling).checkFilling(); });
    const Outcome fast = scanOnce(board, startFillings, [&] { filling.checkFilling(); });
    if (!(plain == fast)) {
        state.SkipWithError("the game's scan and the plain rule disagree on this board");
        return;
    }

    // Restoring the fillings is left out of the time unless the scan changed them.
    const bool restore = fast.fillings.size() != startFillings.size() || !fast.reported.empty();
    using Clock = std::chrono::steady_clock;
    Clock::duration spent{};
    for (auto _ : state) {
        if (restore) {
            state.PauseTiming();
            filling.mFillings = startFillings;
            state.ResumeTiming();
        }
        const auto start = Clock::now();
        filling.checkFilling();
        spent += Clock::now() - start;
        benchmark::DoNotOptimize(filling.mFillings.size());
    }
    const double fastMs = std::chrono::duration<double, std::milli>(spent).count() / state.iterations();
    const double linearMs = plainRuleMs(board, startFillings);
    state.counters["candidates"] = static_cast<double>(fast.candidates.size());
    state.counters["callbacks"] = static_cast<double>(fast.reported.size());
    state.counters["fillings"] = static_cast<double>(fast.fillings.size());
    state.counters["linear_ms"] = linearMs;
    state.counters["xLinear"] = linearMs / fastMs;
}

void BM_WorstBoardFromEmpty(benchmark::State& state, const MapCase& map)
{
    BenchBoard board(map);
    board.fillEveryFreeTile();
    measureScan(state, board, {});
}

void BM_WorstBoardFillingsKept(benchmark::State& state, const MapCase& map)
{
    BenchBoard board(map);
    board.fillEveryFreeTile();
    board.scanUntilSettled();
    const std::list<FillBlockBox> kept = board.filling()->mFillings;
    measureScan(state, board, kept);
}

// The largest map played for a while: blocks laid one 3 x 3 square at a time, side by side,
// with a scan after each, until 20 fillings stand. Neighbours differ in age (one finished, one
// begun to grow), so none swallows the other. Then the rest of the board fills up at once.
void BM_TwentyFillingsKept(benchmark::State& state)
{
    BenchBoard board(builtInMaps().back());
    Board& b = *board.board();
    Filling& filling = *board.filling();
    const auto squareIsFree = [&](int left, int top) {
        for (int x = left; x < left + 3; ++x)
            for (int y = top; y < top + 3; ++y)
                if (b.mTileStates[x][y] != TILE_FREE)
                    return false;
        return true;
    };
    // The squares of a grid that starts one column and two rows in, where 25 fit, laid like a
    // chessboard: first the ones that have finished growing by the time the others come, then
    // the others, which begin to grow. No square can merge with a neighbour that way.
    const int left0 = 1, top0 = 2;
    for (int parity = 0; parity < 2; ++parity) {
        for (int row = 0; top0 + (row + 1) * 3 <= b.mHeight; ++row) {
            for (int column = 0; left0 + (column + 1) * 3 <= b.mWidth; ++column) {
                const int left = left0 + column * 3, top = top0 + row * 3;
                if ((row + column) % 2 != parity || filling.mFillings.size() >= 20 || !squareIsFree(left, top))
                    continue;
                for (int x = left; x < left + 3; ++x)
                    for (int y = top; y < top + 3; ++y)
                        b.mTileStates[x][y] = TILE_BLOCK;
                filling.checkFilling();
                FillBlockBox& newest = filling.mFillings.back();
                newest.growing = parity == 1;
                newest.currentHeight = parity == 1 ? newest.targetHeight / 2 : newest.targetHeight;
            }
        }
    }
    if (filling.mFillings.size() != 20) {
        state.SkipWithError(
            ("the map has room for " + std::to_string(filling.mFillings.size()) + " separate 3 x 3 fillings, not 20")
                .c_str());
        return;
    }
    const std::list<FillBlockBox> kept = filling.mFillings;
    board.fillEveryFreeTile();
    measureScan(state, board, kept);
}
BENCHMARK(BM_TwentyFillingsKept)->Unit(benchmark::kMillisecond);

const bool registered = [] {
    for (const MapCase& map : builtInMaps()) {
        benchmark::RegisterBenchmark((std::string("BM_WorstBoardFillingsKept/") + map.name).c_str(),
                                     BM_WorstBoardFillingsKept, map)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("BM_WorstBoardFromEmpty/") + map.name).c_str(),
                                     BM_WorstBoardFromEmpty, map)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace
