#include "driver/HeadlessRun.h"

#include "driver/AppFactory.h"
#include "driver/Driver.h"
#include "engine/files/FileUtils.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace driver {
namespace {

constexpr int kUnreadableScriptExitCode = 2;

bool readScript(const std::string& path, std::string& script, std::string& error)
{
    if (path == "-") {
        script.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return true;
    }
    if (eng::FileUtils::isDirectory(path)) {
        error = "the script '" + path + "' is a directory";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read the script '" + path + "': " + std::strerror(errno);
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    script = text.str();
    return true;
}

} // namespace

int HeadlessRun::run(const Options& options)
{
    std::string script;
    std::string error;
    if (!readScript(options.scriptPath, script, error)) {
        std::cerr << "tessarix: " << error << '\n';
        return kUnreadableScriptExitCode;
    }

    Driver::Options driverOptions;
    driverOptions.width = options.width;
    driverOptions.height = options.height;
    driverOptions.boot = AppFactory::boot();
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
    const RunResult result = driver.run(script);
    if (!result.ok) {
        const std::string where = options.scriptPath == "-" ? std::string("<stdin>") : options.scriptPath;
        if (result.line > 0)
            std::cerr << where << ':' << result.line << ": " << result.message << '\n';
        else
            std::cerr << "tessarix: " << result.message << '\n';
    }
    std::cout.flush();
    return result.exitCode();
}

} // namespace driver
