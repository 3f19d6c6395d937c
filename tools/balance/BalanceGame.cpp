#include "BalanceGame.h"

#include "app/GameContainer.h"
#include "bot/Autoplayer.h"
#include "driver/Driver.h"
#include "driver/DriverFingers.h"
#include "engine/files/FileUtils.h"
#include "inspect/RunningGame.h"

#include <cmath>
#include <sstream>

namespace balance {

bool BalanceGame::play(int level, const std::string& mode, unsigned seed, const std::string& dataDir,
                       GameResult& result, std::string& error)
{
    eng::FileUtils::shared().setDataDir(dataDir);
    driver::Driver::Options options;
    options.drawEveryFrame = false;
    std::ostringstream quiet;
    options.out = &quiet;
    driver::Driver driver(options);
    if (!driver.boot(error))
        return false;
    const std::string start = "seed " + std::to_string(seed) + "\ngame " + std::to_string(level) + " " + mode +
                              (mode == "time" ? " 4" : "") + "\n";
    const driver::RunResult started = driver.run(start);
    if (!started.ok) {
        error = "line " + std::to_string(started.line) + ": " + started.message;
        return false;
    }
    driver::DriverFingers fingers(driver);
    bot::Autoplayer player(fingers);
    player.setNavigatesMenus(false);
    const GameContainer& game = *GameContainer::singleton();
    const long capFrames = std::lround(kCapSeconds * 60.0);
    result = GameResult{};
    for (long frame = 0; frame < capFrames && inspect::RunningGame::layer(); ++frame) {
        player.step();
        driver.advanceFrames(1);
        if (result.unlockSeconds < 0 && game.nextLevelUnlocked)
            result.unlockSeconds = game.playTime;
    }
    player.liftFingers();
    result.level = level;
    result.mode = mode;
    result.seed = seed;
    result.score = game.score;
    result.coverage = game.clearedCoverage + game.boardCoverage;
    result.fillings = game.blocksCreated;
    result.clearedBoards = game.clearedCoverage / 100;
    result.figures = game.figuresDrawn;
    result.seconds = game.playTime;
    result.rejected = player.stats().tracesRejected;
    return true;
}

} // namespace balance
