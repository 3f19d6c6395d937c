/*
 * Plays one autoplayed game in a plain loop and copies its final progress into a GameResult. The
 * mode is parsed and the set-up made first; if either fails, the reason is in error and result is
 * left untouched.
 */
#include "BalanceGame.h"

#include "bot/ModelPlayer.h"
#include "inspect/GameLaunch.h"
#include "model/GamePlay.h"
#include "session/GameSetup.h"

#include <cmath>

namespace balance {

bool BalanceGame::play(const LevelsContainer& catalogue, int level, const std::string& mode, unsigned seed,
                       GameResult& result, std::string& error)
{
    inspect::GameLaunch::Choice launch;
    launch.level = level;
    if (!inspect::GameLaunch::parseMode(mode, launch.mode)) {
        error = "unknown mode " + mode + " (hunger, zen or time)";
        return false;
    }
    GameSetup::Choice choice;
    choice.level = level;
    choice.mode = launch.mode;
    choice.gameTime = inspect::GameLaunch::gameTimeFor(launch);
    choice.seed = seed;
    choice.window = eng::Size(kWindowWidth, kWindowHeight);
    GameLog::Setup setup;
    if (!GameSetup::make(catalogue, choice, setup, error))
        return false;

    GamePlay game(setup);
    bot::ModelPlayer player(game);
    // The cap as a number of steps, rounded because the division may fall just short of a whole
    // number; steps of 1/60 s would give 36000.
    const long capSteps = std::lround(kCapSeconds / setup.stepSeconds);
    // Resets unlockSeconds to -1, which the loop needs to record only the first step that sees the
    // unlock.
    result = GameResult{};
    for (long step = 0; step < capSteps && !game.ended(); ++step) {
        player.step();
        game.step();
        if (result.unlockSeconds < 0 && game.progress.nextLevelUnlocked)
            result.unlockSeconds = game.progress.playTime;
    }
    const GameProgress& progress = game.progress;
    result.level = level;
    result.mode = mode;
    result.seed = seed;
    result.score = progress.score;
    // Cleared boards plus the current one: 200 and 45 give a coverage of 245 and two cleared
    // boards.
    result.coverage = progress.clearedCoverage + progress.boardCoverage;
    result.fillings = progress.blocksCreated;
    result.clearedBoards = progress.clearedCoverage / 100;
    result.figures = progress.figuresDrawn;
    result.seconds = progress.playTime;
    result.rejected = player.stats().tracesRejected;
    return true;
}

} // namespace balance
