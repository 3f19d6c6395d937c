#include "driver/HeadlessRun.h"

#include "driver/AppFactory.h"
#include "driver/Driver.h"
#include "driver/ScriptSource.h"
#include "driver/StopSignal.h"
#include "engine/store/KeyValueStore.h"

#include <iostream>
#include <memory>

namespace driver {
namespace {

constexpr int kUnreadableScriptExitCode = 2;

} // namespace

int HeadlessRun::run(const Options& options)
{
    // Before SDL starts, which then leaves these handlers in place.
    StopSignal::install();
    std::string error;
    std::unique_ptr<ScriptSource> script = ScriptSource::open(options.scriptPath, error);
    if (!script) {
        std::cerr << "tessarix: " << error << '\n';
        return kUnreadableScriptExitCode;
    }

    Driver::Options driverOptions;
    driverOptions.width = options.width;
    driverOptions.height = options.height;
    driverOptions.boot = AppFactory::boot();
    // Nobody watches a headless run: frames are drawn only for screenshots and draw counts.
    driverOptions.drawEveryFrame = false;
    Driver driver(driverOptions);
    if (options.game.level > 0) {
        if (!driver.boot(error)) {
            std::cerr << "tessarix: " << error << '\n';
            return 1;
        }
        error = GameLaunch::start(options.game);
        if (!error.empty()) {
            std::cerr << "tessarix: " << error << '\n';
            return 1;
        }
        driver.advanceFrames(1);
    }
    const RunResult result = driver.run(*script);
    // Also after a stop signal: what the game set is on disk before the exit code is.
    eng::KeyValueStore::shared().flush();
    if (!result.ok) {
        const std::string where = options.scriptPath == "-" ? std::string("<stdin>") : options.scriptPath;
        if (result.line > 0 && !result.signal)
            std::cerr << where << ':' << result.line << ": " << result.message << '\n';
        else
            std::cerr << "tessarix: " << result.message << '\n';
    }
    std::cout.flush();
    return result.exitCode();
}

} // namespace driver
