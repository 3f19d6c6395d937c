#include "driver/HeadlessRun.h"

#include "app/DisplayGlobals.h"
#include "driver/AppFactory.h"
#include "driver/Driver.h"
#include "driver/RecordingOrigin.h"
#include "driver/ScriptSource.h"
#include "driver/StopSignal.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/host/InputRecorder.h"
#include "engine/store/KeyValueStore.h"

#include <fstream>
#include <iostream>
#include <memory>

namespace driver {
namespace {

constexpr int kUnreadableScriptExitCode = 2;
constexpr int kRecordingLostExitCode = 1;
// A recording is written again every ten seconds of play, so a crash keeps what came before.
constexpr long kRecordSaveFrames = 600;

// A recording made before recordings named the version and saved game they began with: its first
// line says it is one, and no `version` line follows.
bool isRecordingOfUnknownOrigin(const std::string& scriptPath)
{
    if (scriptPath == "-" || !eng::FileUtils::fileExists(scriptPath))
        return false;
    std::ifstream file(scriptPath);
    std::string heading, next;
    std::getline(file, heading);
    std::getline(file, next);
    return heading.rfind(eng::InputRecorder::kHeading, 0) == 0 && next.rfind("version ", 0) != 0;
}

} // namespace

int HeadlessRun::run(const Options& options)
{
    // Before SDL starts, which then leaves these handlers in place.
    StopSignal::install();
    std::string error;
    std::unique_ptr<ScriptSource> script = ScriptSource::open(options.scriptPath, error);
    if (!script) {
        std::cerr << "tessarix: " << eng::printable(error) << '\n';
        return kUnreadableScriptExitCode;
    }

    if (isRecordingOfUnknownOrigin(options.scriptPath))
        std::cerr << "tessarix: warning: " << eng::printable(options.scriptPath)
                  << " names neither the version that recorded it nor the saved game it began on (it is older "
                     "than that): it is replayed unchecked, and on another saved game it plays another game\n";

    GameApp::Settings launch = options.launch;
    std::unique_ptr<eng::InputRecorder> recorder;
    if (!options.recordPath.empty()) {
        const std::string refused = eng::InputRecorder::checkTarget(options.recordPath);
        if (!refused.empty()) {
            std::cerr << "tessarix: --record: cannot write '" << eng::printable(options.recordPath)
                      << "': " << eng::printable(refused) << '\n';
            return kUnreadableScriptExitCode;
        }
        recorder = std::make_unique<eng::InputRecorder>(options.recordPath);
        launch.seed = launch.seed.value_or(0);
        recorder->begin(*launch.seed, options.width, options.height, TESSARI_GLOBAL_DISPLAY_DIAGONAL,
                        RecordingOrigin::lines());
        recorder->saveEvery(kRecordSaveFrames);
    }

    Driver::Options driverOptions;
    driverOptions.width = options.width;
    driverOptions.height = options.height;
    driverOptions.boot = AppFactory::boot(launch);
    // Nobody watches a headless run: frames are drawn only for screenshots and draw counts.
    driverOptions.drawEveryFrame = false;
    driverOptions.recorder = recorder.get();
    driverOptions.force = options.force;
    if (options.scriptPath != "-")
        driverOptions.filesInUse.push_back(options.scriptPath);
    Driver driver(driverOptions);
    if (options.game.level > 0) {
        if (!driver.boot(error)) {
            std::cerr << "tessarix: " << eng::printable(error) << '\n';
            return 1;
        }
        // As the script line would, so a recording replays it.
        const RunResult started = driver.run(inspect::GameLaunch::scriptLine(options.game));
        if (!started.ok) {
            std::cerr << "tessarix: " << eng::printable(started.message) << '\n';
            return 1;
        }
    }
    const RunResult result = driver.run(*script);
    // Also after a stop signal: what the game set is on disk before the exit code is.
    eng::KeyValueStore::shared().flush();
    bool recordingLost = false;
    if (recorder) {
        const std::string problem = recorder->save();
        recordingLost = !problem.empty();
        if (recordingLost)
            std::cerr << "tessarix: " << eng::printable(problem) << "; the run is not recorded\n";
    }
    if (!result.ok) {
        const std::string where = options.scriptPath == "-" ? std::string("<stdin>") : options.scriptPath;
        if (result.line > 0 && !result.signal)
            std::cerr << eng::printable(where) << ':' << result.line << ": " << eng::printable(result.message) << '\n';
        else
            std::cerr << "tessarix: " << eng::printable(result.message) << '\n';
    }
    std::cout.flush();
    return recordingLost && result.exitCode() == 0 ? kRecordingLostExitCode : result.exitCode();
}

} // namespace driver
