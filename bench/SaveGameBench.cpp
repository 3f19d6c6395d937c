// What keeping the running game costs: a SUNFLOWER hunger game autoplayed for two minutes on a
// 2048x1536 tablet (the largest board, full of blocks, fillings and fragments), then
// - Capture: the record taken from the game and encoded, no store;
// - Resume: a record decoded and checked against the catalogue, as the next start does;
// - Write: the whole save the game makes (capture, encode, one committed, synced transaction
//   into the store on a real file), the cost of every pause, trip to the background and 5 s of
//   play. The data folder is in /tmp (TESSARIX_BENCH_DATA picks another disk).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "app/DisplayGlobals.h"
#include "board/Board.h"
#include "driver/Driver.h"
#include "engine/files/FileUtils.h"
#include "filling/Filling.h"
#include "game/GameScene.h"
#include "inspect/RunningGame.h"
#include "savegame/SavedGameCodec.h"
#include "session/SavedGameCheck.h"

namespace {

GameScene* playedGame(std::string& error)
{
    static GameScene* game = [&]() -> GameScene* {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        const char* base = std::getenv("TESSARIX_BENCH_DATA");
        std::string dataTemplate = std::string(base ? base : "/tmp") + "/tessarix-savebench-XXXXXX";
        if (const char* data = mkdtemp(dataTemplate.data()))
            eng::FileUtils::shared().setDataDir(data);
        TESSARI_GLOBAL_DISPLAY_DIAGONAL = 9.7f;
        driver::Driver::Options options;
        options.width = 2048;
        options.height = 1536;
        options.drawEveryFrame = false;
        auto* driver = new driver::Driver(options); // lives to the end, as the game does
        std::string bootError;
        if (!driver->boot(bootError)) {
            error = bootError;
            return nullptr;
        }
        const driver::RunResult played = driver->run("seed 3\ngame 13 hunger\nautoplay 120");
        if (!played.ok) {
            error = played.message;
            return nullptr;
        }
        return inspect::RunningGame::layer();
    }();
    if (!game && error.empty())
        error = "no game on stage";
    return game;
}

void describe(benchmark::State& state, const GameScene& game, std::size_t bytes)
{
    state.counters["record_bytes"] = static_cast<double>(bytes);
    state.counters["cells"] = game.mBoard->mWidth * game.mBoard->mHeight;
    state.counters["fillings"] = static_cast<double>(game.mFilling->mFillings.size());
}

void BM_Capture(benchmark::State& state)
{
    std::string error;
    GameScene* game = playedGame(error);
    if (!game) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = SavedGameCodec::encode(game->savedGame());
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    describe(state, *game, bytes);
}
BENCHMARK(BM_Capture)->Unit(benchmark::kMicrosecond);

void BM_Resume(benchmark::State& state)
{
    std::string error;
    GameScene* game = playedGame(error);
    if (!game) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::string text = SavedGameCodec::encode(game->savedGame());
    for (auto _ : state) {
        SavedGame record;
        std::string why;
        if (!SavedGameCodec::decode(text, record, why) || !SavedGameCheck::brokenRule(record).empty()) {
            state.SkipWithError("the record does not decode");
            return;
        }
        benchmark::DoNotOptimize(record.cells.data());
    }
    describe(state, *game, text.size());
}
BENCHMARK(BM_Resume)->Unit(benchmark::kMicrosecond);

void BM_Write(benchmark::State& state)
{
    std::string error;
    GameScene* game = playedGame(error);
    if (!game) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state)
        game->saveRunningGame();
    describe(state, *game, SavedGameCodec::encode(game->savedGame()).size());
}
BENCHMARK(BM_Write)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
