// Fill detection on the worst boards the maps allow: every free tile a block, no fillings yet.
// Each map runs with the indexed duplicate test the game uses and with a plain linear search;
// both must end with the same candidates and fillings, or the benchmark reports an error.

#include <benchmark/benchmark.h>

#include "board/Board.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/files/FileUtils.h"
#include "engine/store/KeyValueStore.h"
#include "filling/Filling.h"
#include "levels/BlockColors.h"
#include "levels/LevelMaps.h"
#include "levels/LevelsLoader.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <iterator>
#include <string>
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

// A board loaded from a map with every free tile turned into a block, and a filling on it.
class WorstBoard {
public:
    WorstBoard(const std::string* map, int rows) : mBoard(new Board())
    {
        useScratchDataDir();
        mBoard->mTileSize = 60.0f;
        mBoard->mWinSize = eng::Size(1280.0f, 720.0f);
        LevelsLoader level(0, 0, "bench", map, rows, {}, BlockColors::singleton()->mPalette, 1.0f, 1.0f, false);
        level.loadMap(mBoard);
        for (auto& column : mBoard->mTileStates)
            for (TILE_STATE& state : column)
                if (state == TILE_FREE)
                    state = TILE_BLOCK;
        mFilling = Filling::fillingNode();
        mFilling->retain();
        eng::AutoreleasePool::shared().drain();
        mFilling->mBoard = mBoard;
    }
    ~WorstBoard()
    {
        mFilling->release();
        mBoard->release();
    }
    WorstBoard(const WorstBoard&) = delete;
    WorstBoard& operator=(const WorstBoard&) = delete;

    // One scan from a board without fillings, as after the figure that completed it.
    void scan(Filling::CandidateSearch search)
    {
        mFilling->mFillings.clear();
        mFilling->setCandidateSearch(search);
        mFilling->checkFilling();
    }

    Filling* filling() const { return mFilling; }

private:
    Board* mBoard;
    Filling* mFilling;
};

template <class List>
std::vector<BoundingBox> boxesOf(const List& fillings)
{
    return std::vector<BoundingBox>(fillings.begin(), fillings.end());
}

void scanWorstBoard(benchmark::State& state, const std::string* map, int rows, Filling::CandidateSearch search)
{
    WorstBoard board(map, rows);

    board.scan(Filling::CandidateSearch::Linear);
    const std::vector<BoundingBox> linearCandidates = board.filling()->mCandidates;
    const std::vector<BoundingBox> linearFillings = boxesOf(board.filling()->mFillings);
    board.scan(Filling::CandidateSearch::Indexed);
    if (linearCandidates != board.filling()->mCandidates || linearFillings != boxesOf(board.filling()->mFillings)) {
        state.SkipWithError("indexed and linear duplicate tests disagree on this board");
        return;
    }

    for (auto _ : state) {
        board.scan(search);
        benchmark::DoNotOptimize(board.filling()->mFillings.size());
    }
    state.counters["candidates"] = static_cast<double>(linearCandidates.size());
    state.counters["fillings"] = static_cast<double>(linearFillings.size());
}

#define WORST_BOARD(name, array)                                                                                    \
    BENCHMARK_CAPTURE(scanWorstBoard, name##_indexed, array, static_cast<int>(std::size(array)),                   \
                      Filling::CandidateSearch::Indexed)                                                            \
        ->Unit(benchmark::kMillisecond);                                                                            \
    BENCHMARK_CAPTURE(scanWorstBoard, name##_linear, array, static_cast<int>(std::size(array)),                    \
                      Filling::CandidateSearch::Linear)                                                             \
        ->Unit(benchmark::kMillisecond)

WORST_BOARD(SQUARE, LevelMaps::sSquare);
WORST_BOARD(CPlusPlus, LevelMaps::sCPlusPlus);
WORST_BOARD(T, LevelMaps::sT);

} // namespace
