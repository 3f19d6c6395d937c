// One frame of a real game in the middle of play, on the largest maps: the board full of blocks,
// fillings growing, flashing and waiting for the walking line, fragments left by removals,
// explosions in the air and the score rolling. The game is played through the driver's own
// touch path (traced figures), on the 60-pixel set of a 2048x1536 tablet, where the whole board
// is on screen. A small map is measured beside them: the draw calls follow the fillings (their
// insides and two labels each) and the explosions, never the tiles, which share their batches.
//
// Each benchmark plays a fresh game to that point, then measures 120 frames (2 s of play):
// - Update: the frame's logic alone (actions, updates, timers), nothing drawn;
// - NodeTree: logic and the draw traversal into a renderer that only counts, i.e. all of our
//   own CPU per frame, without the GL driver;
// - Submitted: logic and drawing through GLES, not waited for;
// - Finished: the same, waited for until Mesa's software rasteriser has drawn it.
// The counters describe the state at the start of the measured frames. GAMEBENCH_SCREENSHOT=PREFIX
// writes that state as PREFIX-LEVEL.png, to see what is measured.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "CountingRenderer.h"
#include "app/DisplayGlobals.h"
#include "app/GameContainer.h"
#include "board/Board.h"
#include "driver/Driver.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/gfx/GlesRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "figures/FiguresContainer.h"
#include "filling/Filling.h"
#include "game/GameScene.h"
#include "game/ScoreBoard.h"
#include "inspect/RunningGame.h"
#include "model/TileBlock.h"
#include "views/NumberTickerLabel.h"

namespace {

constexpr int kWidth = 2048;
constexpr int kHeight = 1536;
constexpr int kMeasuredFrames = 120;

// The catalogue's numbers (1 = first) of the maps measured: three of the largest and a small one.
enum Map { kCake = 6, kCPlusPlus = 7, kPuzzle = 9, kSunflower = 13 };

driver::Driver* sharedDriver(std::string& error)
{
    static driver::Driver* shared = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        char dataTemplate[] = "/tmp/tessarix-gamebench-XXXXXX";
        if (const char* data = mkdtemp(dataTemplate))
            eng::FileUtils::shared().setDataDir(data);
        TESSARI_GLOBAL_DISPLAY_DIAGONAL = 9.7f; // a tablet: the 60-pixel set, the large maps
        driver::Driver::Options options;
        options.width = kWidth;
        options.height = kHeight;
        options.drawEveryFrame = true; // the benchmark times drawn frames
        return new driver::Driver(options); // lives to the end: the GL driver is torn down by exit
    }();
    static std::string bootError;
    static const bool booted = shared->boot(bootError);
    error = bootError;
    return booted ? shared : nullptr;
}

// One 3 x 3 filling to be: three rows of three tiles, the last one reaching one tile further
// right when `tail`, so the removal leaves a fragment.
struct Region {
    int left;
    int top;
    bool tail;
};

bool freeTile(const Board& board, int x, int y)
{
    return x >= 0 && y >= 0 && x < board.mWidth && y < board.mHeight && board.mTileStates[x][y] == TILE_FREE;
}

std::vector<Region> planRegions(const Board& board)
{
    std::vector<Region> regions;
    // A free row and column between regions keep their fillings apart instead of merging.
    for (int top = 0; top + 3 <= board.mHeight; top += 4)
        for (int left = 0; left + 3 <= board.mWidth; left += 4) {
            bool free = true;
            for (int x = left; x < left + 3; ++x)
                for (int y = top; y < top + 3; ++y)
                    free = free && freeTile(board, x, y);
            if (free)
                regions.push_back({left, top, freeTile(board, left + 3, top + 2)});
        }
    return regions;
}

// Traces one row of a region as a straight figure of that length, which is made the required
// figure first, so the trace goes through the game's whole acceptance path.
bool traceRow(driver::Driver& driver, const Region& region, int row)
{
    const int length = row == 2 && region.tail ? 4 : 3;
    const std::string pattern(static_cast<std::size_t>(length), 'X');
    const char* rows[] = {pattern.c_str()};
    GameContainer::singleton()->currentFigure = FiguresContainer(FigureMask::fromString(rows, 1), 1);
    std::string script = "trace";
    for (int x = region.left; x < region.left + length; ++x)
        script += " " + std::to_string(x) + "," + std::to_string(region.top + row);
    return driver.run(script).ok;
}

struct Stages {
    int growing = 0;
    int flashing = 0;
    int waiting = 0;
    int fragmentTiles = 0;
    int blockTiles = 0;
    int explosions = 0;
    int particles = 0;
    bool tickerRolling = false;
};

Stages stagesOf(const GameScene& game)
{
    Stages s;
    for (const FillBlockBox& fill : game.mFilling->mFillings) {
        if (fill.growing)
            ++s.growing;
        else if (fill.flashing)
            ++s.flashing;
        else
            ++s.waiting;
    }
    const Board& board = *game.mBoard;
    for (int x = 0; x < board.mWidth; ++x)
        for (int y = 0; y < board.mHeight; ++y)
            if (board.mTileStates[x][y] == TILE_BLOCK) {
                ++s.blockTiles;
                if (board.mBlocks[x][y] && board.mBlocks[x][y]->fragment())
                    ++s.fragmentTiles;
            }
    for (const eng::Node* child : game.mExplosionLayer->children())
        if (const auto* system = dynamic_cast<const eng::ParticleSystem*>(child)) {
            ++s.explosions;
            s.particles += static_cast<int>(system->particleCount());
        }
    s.tickerRolling = game.mScoreBoard->mScoreLabel && game.mScoreBoard->mScoreLabel->mRolling;
    return s;
}

// Plays a new zen game of `level` up to the middle of play; null (with the reason) on failure.
// Drawing is switched off meanwhile, so the preparation does not wait for the rasteriser.
GameScene* playToMidGame(driver::Driver& driver, int level, std::string& error)
{
    eng::Director& director = eng::Director::shared();
    CountingRenderer noDrawing;
    eng::Renderer* screen = director.renderer();
    director.setRenderer(&noDrawing);
    const auto fail = [&](const std::string& why) -> GameScene* {
        director.setRenderer(screen);
        error = why;
        return nullptr;
    };

    driver::RunResult started = driver.run("seed 20261224\ngame " + std::to_string(level) + " zen");
    GameScene* game = inspect::RunningGame::layer();
    if (!started.ok || !game)
        return fail("no game: " + started.message);
    driver.advanceFrames(150); // "DRAW SHAPE" fades

    const std::vector<Region> regions = planRegions(*game->mBoard);
    if (regions.size() < 3)
        return fail("the map holds too few 3 x 3 regions");
    // The first half fills up and waits for the line to take some of it away. The rest but one
    // gets its first two rows, then all its third rows in a row, so its fillings grow and flash
    // a few frames apart; the last region is closed once one of them flashes, for a filling that
    // has just begun to grow and its explosion.
    const std::size_t firstWave = regions.size() / 2;
    const std::size_t last = regions.size() - 1;
    for (std::size_t i = 0; i < firstWave; ++i)
        for (int row = 0; row < 3; ++row)
            if (!traceRow(driver, regions[i], row))
                return fail("a trace was refused");
    const int coveredBefore = game->mBoard->mCoveredCount;
    for (int frame = 0; frame < 60 * 60 && game->mBoard->mCoveredCount < coveredBefore + 18; ++frame)
        driver.advanceFrames(1);
    for (std::size_t i = firstWave; i <= last; ++i)
        for (int row = 0; row < 2; ++row)
            if (!traceRow(driver, regions[i], row))
                return fail("a trace was refused");
    for (std::size_t i = firstWave; i < last; ++i)
        if (!traceRow(driver, regions[i], 2))
            return fail("a trace was refused");
    for (int frame = 0; frame < 60 * 10 && stagesOf(*game).flashing == 0; ++frame)
        driver.advanceFrames(1);
    director.setRenderer(screen); // the last figure's preview is drawn for real
    if (!traceRow(driver, regions[last], 2))
        return fail("a trace was refused");
    game->mScoreBoard->updateScore(GameContainer::singleton()->score + 1000); // a ticker rolls
    return game;
}

void report(benchmark::State& state, const GameScene& game, const Stages& atStart, int drawCalls)
{
    const Board& board = *game.mBoard;
    state.counters["tiles"] = board.mPlayableCount;
    state.counters["blockTiles"] = atStart.blockTiles;
    state.counters["fragmentTiles"] = atStart.fragmentTiles;
    state.counters["growing"] = atStart.growing;
    state.counters["flashing"] = atStart.flashing;
    state.counters["waiting"] = atStart.waiting;
    state.counters["fillings"] = atStart.growing + atStart.flashing + atStart.waiting;
    state.counters["explosions"] = atStart.explosions;
    state.counters["particles"] = atStart.particles;
    state.counters["tickerRolling"] = atStart.tickerRolling;
    state.counters["drawCalls"] = drawCalls;
}

enum class Drawing { None, Counted, Submitted, Finished };

void measure(benchmark::State& state, Drawing drawing)
{
    std::string error;
    driver::Driver* driver = sharedDriver(error);
    if (!driver) {
        state.SkipWithError(("no headless game: " + error).c_str());
        return;
    }
    GameScene* game = playToMidGame(*driver, static_cast<int>(state.range(0)), error);
    if (!game) {
        state.SkipWithError(error.c_str());
        return;
    }
    const Stages atStart = stagesOf(*game);
    if (const char* prefix = std::getenv("GAMEBENCH_SCREENSHOT")) {
        driver->advanceFrames(1); // drawn for real
        const std::string problem =
            driver->screenshot(std::string(prefix) + "-" + std::to_string(state.range(0)) + ".png");
        if (!problem.empty())
            std::fprintf(stderr, "GameFrameBench: %s\n", problem.c_str());
    }
    eng::Director& director = eng::Director::shared();
    eng::GlesRenderer* screen = driver->renderer();
    CountingRenderer counting;
    eng::Renderer* used = screen;
    if (drawing == Drawing::None)
        used = nullptr;
    else if (drawing == Drawing::Counted)
        used = &counting;
    director.setRenderer(used);
    for (auto _ : state) {
        driver->advanceFrames(1);
        if (drawing == Drawing::Finished)
            screen->finish();
    }
    if (drawing == Drawing::Submitted)
        screen->finish();
    const int drawCalls = drawing == Drawing::Counted ? counting.drawCallsLastFrame()
                          : drawing == Drawing::None  ? 0
                                                      : screen->drawCallsLastFrame();
    director.setRenderer(screen);
    report(state, *game, atStart, drawCalls);
}

void BM_GameFrameUpdate(benchmark::State& state)
{
    measure(state, Drawing::None);
}
void BM_GameFrameNodeTree(benchmark::State& state)
{
    measure(state, Drawing::Counted);
}
void BM_GameFrameSubmitted(benchmark::State& state)
{
    measure(state, Drawing::Submitted);
}
void BM_GameFrameFinished(benchmark::State& state)
{
    measure(state, Drawing::Finished);
}

void maps(benchmark::internal::Benchmark* b)
{
    b->ArgName("level")->Arg(kCake)->Arg(kCPlusPlus)->Arg(kPuzzle)->Arg(kSunflower);
    b->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_GameFrameUpdate)->Apply(maps);
BENCHMARK(BM_GameFrameNodeTree)->Apply(maps);
BENCHMARK(BM_GameFrameSubmitted)->Apply(maps);
BENCHMARK(BM_GameFrameFinished)->Apply(maps);

} // namespace
