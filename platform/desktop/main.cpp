// tessarix: the desktop executable. Plays in a window, or with --headless runs a script against
// the application without one (see driver/Driver.h).

#include "driver/AppFactory.h"
#include "driver/Driver.h"
#include "engine/files/FileUtils.h"
#include "platform/desktop/CommandLine.h"
#include "platform/desktop/DesktopShell.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace {

int usageError(const std::string& message)
{
    std::cerr << "tessarix: " << message << '\n';
    return desktop::CommandLine::kUsageExitCode;
}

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

int runHeadless(const desktop::LaunchOptions& options)
{
    std::string script;
    std::string error;
    if (!readScript(options.scriptPath, script, error))
        return usageError(error);

    driver::Driver::Options driverOptions;
    driverOptions.width = options.width;
    driverOptions.height = options.height;
    driverOptions.boot = driver::AppFactory::boot();
    driver::Driver driver(driverOptions);
    driver::RunResult result = driver.run(script);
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

} // namespace

int main(int argc, char** argv)
{
    desktop::CommandLine::Result parsed = desktop::CommandLine::parse(argc, argv);
    if (!parsed.ok)
        return usageError(parsed.error);
    const desktop::LaunchOptions& options = parsed.options;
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
    if (!options.dataDir.empty() && eng::FileUtils::fileExists(options.dataDir) &&
        !eng::FileUtils::isDirectory(options.dataDir))
        return usageError("--data: '" + options.dataDir + "' is a file, not a directory");

    options.apply();
    if (options.headless)
        return runHeadless(options);
    return desktop::DesktopShell(driver::AppFactory::boot()).run(options);
}
