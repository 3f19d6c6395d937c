#include "platform/desktop/CommandLine.h"

#include "platform/desktop/DevicePreset.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#ifndef TESSARIX_VERSION
#define TESSARIX_VERSION "dev"
#endif

namespace desktop {
namespace {

constexpr int kMaxSide = 16384;
constexpr float kMaxDiagonal = 100.0f;

// Whole decimal number in [low, high]; no sign for unsigned uses, no trailing text.
std::optional<long> parseInteger(const std::string& text, long low, long high)
{
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])))
        return std::nullopt;
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < low || value > high)
        return std::nullopt;
    return value;
}

std::optional<float> parsePositiveFloat(const std::string& text, float high)
{
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])))
        return std::nullopt;
    errno = 0;
    char* end = nullptr;
    float value = std::strtof(text.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(value) || value <= 0.0f || value > high)
        return std::nullopt;
    return value;
}

bool parseSize(const std::string& text, int& width, int& height)
{
    std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos)
        return false;
    std::optional<long> w = parseInteger(text.substr(0, x), 1, kMaxSide);
    std::optional<long> h = parseInteger(text.substr(x + 1), 1, kMaxSide);
    if (!w || !h || text[0] == '+' || text[0] == '-' || text[x + 1] == '+' || text[x + 1] == '-')
        return false;
    width = static_cast<int>(*w);
    height = static_cast<int>(*h);
    return true;
}

bool takesValue(const std::string& flag)
{
    return flag == "--size" || flag == "--diagonal" || flag == "--device" || flag == "--data" ||
           flag == "--assets" || flag == "--seed" || flag == "--script";
}

bool isSwitch(const std::string& flag)
{
    return flag == "--fullscreen" || flag == "--headless" || flag == "--autoplay" || flag == "--help" ||
           flag == "--version";
}

CommandLine::Result failure(const std::string& message)
{
    CommandLine::Result result;
    result.error = message + " (tessarix --help lists the options)";
    return result;
}

} // namespace

CommandLine::Result CommandLine::parse(int argc, const char* const* argv)
{
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return parse(args);
}

CommandLine::Result CommandLine::parse(const std::vector<std::string>& args)
{
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            Result result;
            result.ok = true;
            result.options.showHelp = true;
            return result;
        }
        if (arg == "--version") {
            Result result;
            result.ok = true;
            result.options.showVersion = true;
            return result;
        }
    }

    LaunchOptions options;
    std::optional<std::pair<int, int>> size;
    std::optional<float> diagonal;
    const DevicePreset* device = &DevicePreset::standard();

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::optional<std::string> value;
        std::size_t equals = flag.find('=');
        if (flag.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = flag.substr(equals + 1);
            flag = flag.substr(0, equals);
        }

        if (isSwitch(flag)) {
            if (value)
                return failure(flag + " takes no value");
            if (flag == "--fullscreen")
                options.fullscreen = true;
            else if (flag == "--headless")
                options.headless = true;
            else if (flag == "--autoplay")
                options.autoplay = true;
            continue;
        }
        if (!takesValue(flag)) {
            if (flag.rfind("-", 0) == 0)
                return failure("unknown option '" + flag + "'");
            return failure("unexpected argument '" + flag + "'");
        }
        if (!value) {
            if (i + 1 >= args.size())
                return failure(flag + " needs a value");
            value = args[++i];
        }

        if (flag == "--size") {
            int w = 0, h = 0;
            if (!parseSize(*value, w, h))
                return failure("--size wants WIDTHxHEIGHT in pixels, each 1 to " + std::to_string(kMaxSide) +
                               ", e.g. --size 1280x720; got '" + *value + "'");
            size = std::make_pair(w, h);
        } else if (flag == "--diagonal") {
            diagonal = parsePositiveFloat(*value, kMaxDiagonal);
            if (!diagonal)
                return failure("--diagonal wants the screen diagonal in inches, above 0 and up to 100, e.g. "
                               "--diagonal 4.7; got '" + *value + "'");
        } else if (flag == "--device") {
            device = DevicePreset::find(*value);
            if (!device)
                return failure("unknown device '" + *value + "'; choose one of " + DevicePreset::names());
        } else if (flag == "--data" || flag == "--assets") {
            if (value->empty())
                return failure(flag + " needs a directory");
            (flag == "--data" ? options.dataDir : options.assetsDir) = *value;
        } else if (flag == "--seed") {
            std::optional<long> seed = parseInteger(*value, LONG_MIN, LONG_MAX);
            if (!seed)
                return failure("--seed wants a whole number, e.g. --seed 42; got '" + *value + "'");
            options.hasSeed = true;
            options.seed = *seed;
        } else if (flag == "--script") {
            if (value->empty())
                return failure("--script needs a file, or - for standard input");
            options.scriptPath = *value;
        }
    }

    options.deviceName = device->name;
    options.width = size ? size->first : device->width;
    options.height = size ? size->second : device->height;
    options.diagonalInches = diagonal ? *diagonal : device->diagonalInches;

    if (options.headless && options.scriptPath.empty())
        return failure("--headless needs --script FILE (or --script - to read standard input)");
    if (!options.headless && !options.scriptPath.empty())
        return failure("--script runs only with --headless");
    if (options.headless && options.fullscreen)
        return failure("--fullscreen and --headless exclude each other");
    if (options.headless && options.autoplay)
        return failure("--autoplay is for the window; a headless script uses its autoplay command");

    Result result;
    result.ok = true;
    result.options = options;
    return result;
}

std::string CommandLine::usage()
{
    std::string text;
    text += "Usage: tessarix [options]\n";
    text += "Plays Tessarix in a window; with --headless, runs a script without one.\n\n";
    text += "  --size WxH          window size in pixels (default: the device's)\n";
    text += "  --diagonal INCHES   display diagonal the game sizes itself for (default: the device's)\n";
    text += "  --device NAME       a screen preset:";
    for (const DevicePreset& preset : DevicePreset::all()) {
        char line[96];
        std::snprintf(line, sizeof line, "\n                        %-12s %dx%d %.1f in%s", preset.name, preset.width,
                      preset.height, static_cast<double>(preset.diagonalInches),
                      &preset == &DevicePreset::standard() ? " (default)" : "");
        text += line;
    }
    text += "\n";
    text += "  --fullscreen        fill the screen\n";
    text += "  --data DIR          where settings are saved (default: $XDG_DATA_HOME/tessarix)\n";
    text += "  --assets DIR        where the game's pictures, fonts and sounds are read\n";
    text += "  --seed N            fixed seed for the figure and colour draws instead of the clock\n";
    text += "  --headless          no window: offscreen drawing, no sound device; needs --script\n";
    text += "  --script FILE|-     the headless script (- reads standard input)\n";
    text += "  --autoplay          the autoplayer plays in the window\n";
    text += "  --help              this text\n";
    text += "  --version           the version\n";
    text += "\nExit codes: 0 done, 1 the game could not start, 2 a bad option or script line.\n";
    return text;
}

std::string CommandLine::version()
{
    return std::string("tessarix ") + TESSARIX_VERSION;
}

} // namespace desktop
