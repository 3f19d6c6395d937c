// tessarix: the desktop executable. Plays in a window, or with --headless runs a script against
// the application without one (see driver/Driver.h).

#include "driver/AppFactory.h"
#include "driver/HeadlessRun.h"
#include "driver/RecordingOrigin.h"
#include "engine/base/Log.h"
#include "engine/files/DataFolderLock.h"
#include "engine/files/FileUtils.h"
#include "engine/host/InputRecorder.h"
#include "inspect/GameLaunch.h"
#include "platform/desktop/CommandLine.h"
#include "platform/desktop/DesktopShell.h"
#include "platform/desktop/ErrorBox.h"

#include <cctype>
#include <cstdint>
#include <ctime>
#include <iostream>

namespace {

int usageError(const std::string& message)
{
    std::cerr << "tessarix: " << eng::printable(message) << '\n';
    return desktop::CommandLine::kUsageExitCode;
}

} // namespace

// The order matters: the two folder options are checked before apply() hands them on, the data
// folder is locked before the recording's target is checked, and only then does a run start, with
// or without a window. What this returns is the exit code.
int main(int argc, char** argv)
{
    desktop::CommandLine::Result parsed = desktop::CommandLine::parse(argc, argv);
    if (!parsed.ok)
        return usageError(parsed.error);
    // A reference, so the seed and recording origin filled in below are what gameSettings() and
    // run() see.
    desktop::LaunchOptions& options = parsed.options;
    if (options.showHelp) {
        std::cout << desktop::CommandLine::usage();
        return 0;
    }
    if (options.showVersion) {
        std::cout << desktop::CommandLine::version() << '\n';
        return 0;
    }
    if (!options.assetsDir.empty() && !eng::FileUtils::isDirectory(options.assetsDir))
        return usageError("--assets: '" + options.assetsDir + "' is not a directory");
    // A data folder that does not exist yet passes; only an existing path that is no directory is
    // refused.
    if (!options.dataDir.empty() && eng::FileUtils::fileExists(options.dataDir) &&
        !eng::FileUtils::isDirectory(options.dataDir))
        return usageError("--data: '" + options.dataDir + "' is a file, not a directory");

    // A recording replays only with the seed it played with: the clock's, when none is given.
    if (!options.recordPath.empty() && !options.hasSeed) {
        // Both fields are needed: gameSettings() passes the seed on only when hasSeed is set.
        options.hasSeed = true;
        options.seed = static_cast<std::int64_t>(std::time(nullptr));
    }
    options.apply();
    // One copy per data folder: a second would write its totals over the first one's and share
    // its saved game.
    std::string lockMessage;
    // Needs apply() first, since the folder locked is the one dataDir() then reports.
    const eng::DataFolderLock::Outcome lock =
        eng::DataFolderLock::acquire(eng::FileUtils::shared().dataDir(), lockMessage);
    if (lock == eng::DataFolderLock::Outcome::InUse) {
        std::cerr << "tessarix: " << eng::printable(lockMessage) << '\n';
        // A window started from a desktop icon has no terminal to say it on.
        if (!options.headless) {
            std::string text = lockMessage;
            text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
            // Makes two paragraphs of one sentence: "a; b" becomes "A.", a blank line and "B". Two
            // characters become three, so the letter to raise sits at advice + 3; the last full
            // stop is added in the call below.
            const std::size_t advice = text.find("; ");
            if (advice != std::string::npos) {
                text.replace(advice, 2, ".\n\n");
                text[advice + 3] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[advice + 3])));
            }
            desktop::ErrorBox::show("The game is already running.\n\n" + text + ".");
        }
        return 1;
    }
    // Without a lock the run still goes on, with only a warning.
    if (lock == eng::DataFolderLock::Outcome::NotLockable)
        eng::logWarning("%s", lockMessage.c_str());
    if (!options.recordPath.empty()) {
        // filesInUse() needs the folders apply() has set; an empty answer means no objection to
        // the target.
        const std::string refused = eng::InputRecorder::checkTarget(options.recordPath, options.filesInUse());
        if (!refused.empty())
            return usageError("--record: cannot write '" + options.recordPath + "': " + refused);
    }
    inspect::GameLaunch::Choice game;
    if (options.level > 0) {
        game.level = options.level;
        inspect::GameLaunch::parseMode(options.mode, game.mode);
        // Left out, the minutes are 4 whatever the mode; check() then judges the whole choice.
        game.minutes = options.minutes > 0 ? options.minutes : 4;
        const std::string problem = inspect::GameLaunch::check(game);
        if (!problem.empty())
            return usageError("--level/--mode/--minutes: " + problem);
    }
    // A headless run takes what it needs from the options and returns here, before the boot for
    // the windowed run; its result is the exit code.
    if (options.headless) {
        driver::HeadlessRun::Options headless;
        headless.width = options.width;
        headless.height = options.height;
        headless.scriptPath = options.scriptPath;
        headless.game = game;
        headless.recordPath = options.recordPath;
        headless.launch = options.gameSettings();
        headless.force = options.force;
        return driver::HeadlessRun::run(headless);
    }
    if (!options.recordPath.empty())
        options.recordingOrigin = driver::RecordingOrigin::lines();
    const driver::AppBoot boot = driver::AppFactory::boot(options.gameSettings());
    // The choice is captured by value, so the call does not depend on this local; the function
    // stays empty when no level was asked for.
    std::function<std::string()> afterLaunch;
    if (game.level > 0)
        afterLaunch = [game] { return inspect::GameLaunch::start(game); };
    return desktop::DesktopShell({boot.createApplication, boot.makeAutoplayer, afterLaunch,
                                  game.level > 0 ? inspect::GameLaunch::scriptLine(game) : std::string()})
        .run(options);
}
