// The headless game: each pinned game's tile log replayed by the model alone (GamePlay), from its
// set-up to its last step, as tests/model replays them; no scene, no store, no GL. `steps` is the
// game's length, and items/s the steps played per second.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "model/GameLog.h"
#include "model/GamePlay.h"

namespace {

const char* const kLogs[] = {"pinned-zen.log", "pinned-hunger.log", "pinned-time-attack.log"};

bool readLog(const std::string& name, GameLog& log, std::string& why)
{
    std::ifstream in(std::string(TESSARIX_GAME_LOGS) + "/" + name);
    if (!in) {
        why = "cannot open " + std::string(TESSARIX_GAME_LOGS) + "/" + name;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return GameLog::parse(text.str(), log, why);
}

void BM_GamePlayReplay(benchmark::State& state)
{
    GameLog log;
    std::string why;
    if (!readLog(kLogs[state.range(0)], log, why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    for (auto _ : state) {
        GamePlay game(log.setup);
        game.replay(log);
        benchmark::DoNotOptimize(game.progress.score);
    }
    state.counters["steps"] = log.steps;
    state.SetItemsProcessed(state.iterations() * log.steps);
}

BENCHMARK(BM_GamePlayReplay)->ArgName("game")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
