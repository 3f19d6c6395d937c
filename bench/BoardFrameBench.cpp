// One game frame of a full board: the largest maps with every free tile a block, 20 fillings at
// different stages (growing, flashing, grown), fragments ageing as the walking line and its
// particles sweep, through the offscreen GLES 1.1 renderer and waited for until drawn. Counters
// give the draw calls per frame. Also the board refresh (updateBoardScene) on such a board.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "app/GameContainer.h"
#include "app/ResourcePath.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/gfx/GlContext.h"
#include "engine/gfx/GlesRenderer.h"
#include "engine/nodes/Scene.h"
#include "levels/LevelsContainer.h"
#include "platform/sdl/GlSurface.h"
#include "support/BoardStage.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr std::size_t kFillings = 20;
constexpr float kFrameSec = 1.0f / 60.0f;

// Levels by catalogue index: PUZZLE has the most free tiles, SUNFLOWER the most cells.
constexpr int kPuzzle = 8;
constexpr int kSunflower = 12;

struct Screen {
    std::unique_ptr<sdl::GlSurface> surface;
    std::unique_ptr<eng::GlesRenderer> renderer;
    bool ok = false;

    Screen()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        sdl::GlSurface::Options options;
        options.width = kWidth;
        options.height = kHeight;
        options.hidden = true;
        surface = sdl::GlSurface::open(options);
        if (!surface)
            return;
        eng::GlContext::attach(sdl::GlSurface::glLoader());
        renderer = std::make_unique<eng::GlesRenderer>(surface->pixelWidth(), surface->pixelHeight());
        eng::Director::shared().setWinSize(eng::Size(kWidth, kHeight));
        eng::Director::shared().setRenderer(renderer.get());
        ok = ResourcePath::get()->tileSize == 90;
    }
};

Screen& screen()
{
    static Screen* shared = new Screen(); // lives to the end: the GL driver is torn down by exit
    return *shared;
}

// The board of one level, full: every free tile a block (one block per tile, a third of them
// fragments of various ages) and 20 fillings on disjoint 3 × 3 squares at staggered stages.
// Whatever the line removes is put back between frames (outside the timing) so every frame
// meets the same load.
class FullBoard {
public:
    explicit FullBoard(int levelIndex)
    {
        GameContainer* game = GameContainer::singleton();
        game->isPaused = false;
        game->multiplier = 3;
        game->currentLevel = LevelsContainer::singleton()->level(levelIndex);
        game->currentLevel->resetBoardTimes();
        mScene = eng::Scene::create();
        mScene->retain();
        mStage = eng::create<testsupport::BoardStage>();
        mScene->addChild(mStage);
        eng::Director::shared().runWithScene(mScene);
        findSquares();
        refill();
        eng::Director::shared().mainLoop(kFrameSec);
    }

    ~FullBoard()
    {
        eng::Director::shared().reset();
        mScene->release();
        eng::AutoreleasePool::shared().drain();
    }

    bool ok() const { return mStage && mSquares.size() >= kFillings; }
    Board* board() const { return mStage->mBoard; }
    Filling* filling() const { return mStage->mFilling; }

    // Puts blocks on every free tile and the missing fillings back; refreshes the frames and
    // the block sprites. The line is left where it is.
    void refill()
    {
        Board* b = board();
        int made = 0;
        for (int x = 0; x < b->mWidth; ++x)
            for (int y = 0; y < b->mHeight; ++y) {
                if (b->mTileStates[x][y] != TILE_FREE)
                    continue;
                my_shared_ptr<TileBlock> block(TileBlock::tile());
                block->mBaseColor = block->mColor = eng::RgbColor(static_cast<std::uint8_t>(40 + made * 13), 160, 90);
                block->mPaleColor = eng::RgbColor(230, 245, 235);
                block->setInitialBlockNumberx(1);
                if (made % 3 == 0) { // a fragment that lost a tile
                    block->mInitialBlocks = 2;
                    block->mAge = made % 6;
                }
                b->mBlocks[x][y] = block;
                b->mTileStates[x][y] = TILE_BLOCK;
                b->mCovered[x][y] = false;
                ++made;
            }
        for (std::size_t i = 0; i < kFillings; ++i) {
            const BoundingBox& square = mSquares[i];
            bool present = false;
            for (const FillBlockBox& fill : filling()->mFillings)
                present = present || (fill.left == square.left && fill.top == square.top);
            if (present)
                continue;
            FillBlockBox fill(square, b);
            // Staggered: from just begun to grown, a few flashing.
            fill.growElapsed = fill.growDuration * static_cast<float>(i) / 14.0f;
            // One put back under the line waits for the next pass, as if it had been growing
            // there: each filling goes once per pass, not every frame.
            if (fill.isTouchedByLine(b->mTileSize / 2 + filling()->mLineX))
                fill.lastLinePass = filling()->mLinePass;
            filling()->onFilledBlockCreated(fill);
        }
        filling()->updateFillingBoxes();
        b->updateBoardScene();
    }

    bool needsRefill() const { return filling()->mFillings.size() < kFillings; }

private:
    // Disjoint 3 × 3 squares of free tiles, first found first, scanning columns left to right.
    void findSquares()
    {
        Board* b = board();
        std::vector<std::vector<bool>> taken(static_cast<std::size_t>(b->mWidth),
                                             std::vector<bool>(static_cast<std::size_t>(b->mHeight), false));
        for (int x = 0; x + 2 < b->mWidth && mSquares.size() < kFillings; ++x)
            for (int y = 0; y + 2 < b->mHeight && mSquares.size() < kFillings; ++y) {
                bool fits = true;
                for (int i = 0; i < 3 && fits; ++i)
                    for (int j = 0; j < 3 && fits; ++j)
                        fits = b->mTileStates[x + i][y + j] == TILE_FREE && !taken[x + i][y + j];
                if (!fits)
                    continue;
                for (int i = 0; i < 3; ++i)
                    for (int j = 0; j < 3; ++j)
                        taken[x + i][y + j] = true;
                mSquares.push_back(BoundingBox::fromSize(x, y, 3, 3));
            }
    }

    eng::Scene* mScene = nullptr; // retained
    testsupport::BoardStage* mStage = nullptr;
    std::vector<BoundingBox> mSquares;
};

bool ready(benchmark::State& state, const FullBoard* board)
{
    if (!screen().ok) {
        state.SkipWithError("no offscreen GLES 1.1 context or no 90-pixel resource set");
        return false;
    }
    if (board && !board->ok()) {
        state.SkipWithError("the map has no room for 20 fillings");
        return false;
    }
    return true;
}

// Update and draw of one frame: submitted (the CPU's part), or finished by the GPU (Mesa's
// software rasteriser here).
void BM_FullBoardFrame(benchmark::State& state)
{
    if (!ready(state, nullptr))
        return;
    FullBoard full(static_cast<int>(state.range(0)));
    if (!ready(state, &full))
        return;
    const bool finished = state.range(1) != 0;
    eng::GlesRenderer& renderer = *screen().renderer;
    int refills = 0;
    for (auto _ : state) {
        eng::Director::shared().mainLoop(kFrameSec);
        if (finished)
            renderer.finish();
        if (full.needsRefill()) {
            state.PauseTiming();
            full.refill();
            ++refills;
            state.ResumeTiming();
        }
    }
    state.counters["drawCalls"] = renderer.drawCallsLastFrame();
    state.counters["blockSprites"] = static_cast<double>(full.board()->mBlockBatch->childrenCount());
    state.counters["fillings"] = static_cast<double>(full.filling()->mFillings.size());
    state.counters["refills"] = refills;
    renderer.finish();
}
BENCHMARK(BM_FullBoardFrame)
    ->ArgNames({"level", "finished"})
    ->Args({kPuzzle, 0})
    ->Args({kPuzzle, 1})
    ->Args({kSunflower, 0})
    ->Args({kSunflower, 1})
    ->Unit(benchmark::kMicrosecond);

// The board refresh after a change, on the full board: nothing new (sprites kept), every block
// sprite new, and every free tile covered (the border rebuilt for each).
enum class Refresh { Unchanged, AllNew, AllCovered };

void BM_UpdateBoardScene(benchmark::State& state)
{
    if (!ready(state, nullptr))
        return;
    FullBoard full(static_cast<int>(state.range(0)));
    if (!ready(state, &full))
        return;
    Board* board = full.board();
    const auto refresh = static_cast<Refresh>(state.range(1));
    if (refresh == Refresh::AllCovered) {
        for (int x = 0; x < board->mWidth; ++x)
            for (int y = 0; y < board->mHeight; ++y)
                if (board->mTileStates[x][y] == TILE_BLOCK) {
                    board->mBlocks[x][y].reset();
                    board->mTileStates[x][y] = TILE_FREE;
                    board->mCovered[x][y] = true;
                }
        board->updateBoardScene();
    }
    for (auto _ : state) {
        if (refresh != Refresh::Unchanged) {
            state.PauseTiming();
            // The sprites of the last refresh go, as at the end of a frame.
            if (refresh == Refresh::AllNew) {
                board->mBlockBatch->removeAllChildren(true);
                for (auto& column : board->mBlockSprites)
                    for (auto& sprite : column)
                        sprite = nullptr;
            }
            eng::AutoreleasePool::shared().drain();
            state.ResumeTiming();
        }
        board->updateBoardScene();
    }
    state.counters["blockSprites"] = static_cast<double>(board->mBlockBatch->childrenCount());
    state.counters["borderPieces"] = static_cast<double>(board->mMarkBatch->childrenCount());
    eng::AutoreleasePool::shared().drain();
}
BENCHMARK(BM_UpdateBoardScene)
    ->ArgNames({"level", "refresh"})
    ->Args({kPuzzle, static_cast<int>(Refresh::Unchanged)})
    ->Args({kPuzzle, static_cast<int>(Refresh::AllNew)})
    ->Args({kPuzzle, static_cast<int>(Refresh::AllCovered)})
    ->Args({kSunflower, static_cast<int>(Refresh::AllCovered)})
    ->Unit(benchmark::kMicrosecond);

} // namespace
