/*
 * Turns the program's arguments into a filled set of launch options or a single error message. A
 * first pass looks only for the help and version flags; a second looks each argument up in a
 * table, whose entry either sets a switch or runs a function that checks and stores a value. What
 * those functions gather is then merged with the screen preset, and only the merged options are
 * held against the table of forbidden combinations. The help text is built from the same flag
 * table, so it follows the parsing.
 */
#include "platform/desktop/CommandLine.h"

#include "engine/base/Log.h"
#include "engine/base/NumberParser.h"
#include "platform/desktop/DevicePreset.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>

#ifndef TESSARIX_VERSION
// Stands in when the build defines no version; version() then gives "tessarix dev".
#define TESSARIX_VERSION "dev"
#endif

namespace desktop {
namespace {

constexpr int kMaxSide = 16384;
// The error text in diagonalFlag spells this limit out as 100, so the two must change together.
constexpr float kMaxDiagonal = 100.0f;
constexpr int kMaxFps = 1000;

// What parsing gathers; the device preset fills in what --size and --diagonal leave open.
struct Parsing {
    LaunchOptions options;
    // Empty means the flag was not given, and parse takes the preset's value instead.
    std::optional<std::pair<int, int>> size;
    std::optional<float> diagonal;
    // Starts at the standard preset so that parse can read a screen without --device. It is null
    // only after an unknown name, and that error ends the parse before the pointer is read.
    const DevicePreset* device = &DevicePreset::standard();
    // Needed because the pointer alone cannot tell a standard preset named by the user from the
    // default one.
    bool deviceGiven = false;
};

// One flag of the command line: the parser, the checks and --help all read this table, so a new
// flag is one entry (and its field in LaunchOptions).
struct Flag {
    const char* name;
    // The value's placeholder in --help; null for a switch.
    const char* value;
    // usage() builds the flag's line in a buffer of 160 bytes, name column included; a longer text
    // would be cut.
    const char* help;
    // A switch sets this field; --help and --version are answered before anything else is read.
    bool LaunchOptions::*sets;
    // A flag with a value stores it: "" when taken, else what is wrong with it.
    std::string (*take)(const std::string& value, Parsing& parsing);
    // More --help lines after the flag's own (the device presets).
    std::string (*details)();
};

// Splits at the first x of either case: "1280x720" has it at index 4, giving the sides "1280" and
// "720". Without an x both sides stay empty and the value is refused.
std::string sizeFlag(const std::string& value, Parsing& parsing)
{
    const std::size_t x = value.find_first_of("xX");
    const auto side = [](const std::string& text) { return eng::NumberParser::whole(text, 1, kMaxSide); };
    const auto width = x == std::string::npos ? std::nullopt : side(value.substr(0, x));
    const auto height = x == std::string::npos ? std::nullopt : side(value.substr(x + 1));
    if (!width || !height)
        return "--size wants WIDTHxHEIGHT in pixels, each 1 to " + std::to_string(kMaxSide) +
               ", e.g. --size 1280x720; got '" + value + "'";
    // The range check above keeps both sides within int, so the casts lose nothing.
    parsing.size = std::make_pair(static_cast<int>(*width), static_cast<int>(*height));
    return {};
}

std::string diagonalFlag(const std::string& value, Parsing& parsing)
{
    // Checked as the float it becomes: 8e-54 is above 0 as a double and 0 as a float.
    const std::optional<float> diagonal = eng::NumberParser::positiveFloat(value, kMaxDiagonal);
    if (!diagonal)
        return "--diagonal wants the screen diagonal in inches, above 0 and up to 100, e.g. --diagonal 4.7; got '" +
               value + "'";
    parsing.diagonal = *diagonal;
    return {};
}

// Stores the result of the look-up before checking it; the returned error is what keeps parse from
// using a null preset.
std::string deviceFlag(const std::string& value, Parsing& parsing)
{
    parsing.device = DevicePreset::find(value);
    parsing.deviceGiven = true;
    if (!parsing.device)
        return "unknown device '" + value + "'; choose one of " + DevicePreset::names();
    return {};
}

// Each preset's line begins with its newline, because usage() calls this while the flag's own line
// is still open and closes the last one itself.
std::string devicePresetLines()
{
    std::string text;
    for (const DevicePreset& preset : DevicePreset::all()) {
        char line[96];
        // The default is recognised by address, so standard() has to return an entry of all()
        // itself, not a copy.
        std::snprintf(line, sizeof line, "\n                        %-12s %dx%d %.1f in%s", preset.name, preset.width,
                      preset.height, static_cast<double>(preset.diagonalInches),
                      &preset == &DevicePreset::standard() ? " (default)" : "");
        text += line;
    }
    return text;
}

// Shared by --data and --assets; the flag's name is passed only for the message. Just emptiness is
// checked here, not whether the directory exists.
std::string storeDirectory(const char* flag, const std::string& value, std::string& field)
{
    if (value.empty())
        return std::string(flag) + " needs a directory";
    field = value;
    return {};
}

std::string dataFlag(const std::string& value, Parsing& parsing)
{
    return storeDirectory("--data", value, parsing.options.dataDir);
}

std::string assetsFlag(const std::string& value, Parsing& parsing)
{
    return storeDirectory("--assets", value, parsing.options.assetsDir);
}

std::string seedFlag(const std::string& value, Parsing& parsing)
{
    const std::optional<long long> seed = eng::NumberParser::whole(value, INT64_MIN, INT64_MAX);
    if (!seed)
        return "--seed wants a whole number, e.g. --seed 42; got '" + value + "'";
    // Zero and negative numbers are seeds like others, so a separate field says that one was
    // given.
    parsing.options.hasSeed = true;
    parsing.options.seed = *seed;
    return {};
}

std::string fpsFlag(const std::string& value, Parsing& parsing)
{
    const auto fps = eng::NumberParser::whole(value, 1, kMaxFps);
    if (!fps)
        return "--fps wants frames per second, 1 to " + std::to_string(kMaxFps) + ", e.g. --fps 30; got '" + value +
               "'";
    parsing.options.fpsCap = static_cast<int>(*fps);
    return {};
}

std::string scriptFlag(const std::string& value, Parsing& parsing)
{
    // A lone - is stored like a file name; nothing is opened while parsing.
    if (value.empty())
        return "--script needs a file, or - for standard input";
    parsing.options.scriptPath = value;
    return {};
}

std::string levelFlag(const std::string& value, Parsing& parsing)
{
    // The catalogue's size is checked once the game is set up for the screen.
    const std::optional<long long> level = eng::NumberParser::whole(value, 1, 1000);
    if (!level)
        return "--level wants a level number, 1 for the first, e.g. --level 3; got '" + value + "'";
    parsing.options.level = static_cast<int>(*level);
    return {};
}

std::string modeFlag(const std::string& value, Parsing& parsing)
{
    // The rule for --minutes compares with "time", so a renamed mode must change there as well.
    if (value != "hunger" && value != "zen" && value != "time")
        return "--mode wants hunger, zen or time; got '" + value + "'";
    parsing.options.mode = value;
    return {};
}

std::string minutesFlag(const std::string& value, Parsing& parsing)
{
    if (value != "4" && value != "6" && value != "8")
        return "--minutes wants 4, 6 or 8 (time attack's lengths); got '" + value + "'";
    // The check leaves a single digit, so "6" becomes '6' - '0' = 6. A length of two digits would
    // need real number parsing.
    parsing.options.minutes = value[0] - '0';
    return {};
}

std::string recordFlag(const std::string& value, Parsing& parsing)
{
    if (value.empty())
        return "--record needs a file to write the run's input to";
    parsing.options.recordPath = value;
    return {};
}

// The order here is the order in --help. An entry with a placeholder must have a take function and
// one without must have a sets field, since parse picks between them by the placeholder alone and
// calls or writes through the chosen one unchecked.
const Flag kFlags[] = {
    {"--size", "WxH", "window size in pixels (default: the device's)", nullptr, sizeFlag, nullptr},
    {"--diagonal", "INCHES", "display diagonal the game sizes itself for (default: the device's)", nullptr,
     diagonalFlag, nullptr},
    {"--device", "NAME", "a screen preset:", nullptr, deviceFlag, devicePresetLines},
    {"--fullscreen", nullptr, "fill the screen", &LaunchOptions::fullscreen, nullptr, nullptr},
    {"--fps", "N", "at most N frames a second in the window (default: the display's rate, 60 if it does not say)",
     nullptr, fpsFlag, nullptr},
    {"--data", "DIR", "where settings are saved (default: $XDG_DATA_HOME/tessarix)", nullptr, dataFlag, nullptr},
    {"--assets", "DIR", "where the game's pictures, fonts and sounds are read", nullptr, assetsFlag, nullptr},
    {"--seed", "N", "fixed seed for the figure and colour draws instead of the clock", nullptr, seedFlag, nullptr},
    {"--headless", nullptr, "no window: offscreen drawing, no sound device; needs --script", &LaunchOptions::headless,
     nullptr, nullptr},
    {"--script", "FILE|-", "the headless script (- reads standard input)", nullptr, scriptFlag, nullptr},
    {"--record", "FILE", "write the run's input as a headless script that replays it (fixes the seed)", nullptr,
     recordFlag, nullptr},
    {"--force", nullptr, "replay a recording made by another version or on another saved game anyway",
     &LaunchOptions::force, nullptr, nullptr},
    {"--autoplay", nullptr, "the autoplayer plays in the window", &LaunchOptions::autoplay, nullptr, nullptr},
    {"--level", "N", "start a game of level N (1 = the first) straight away; needs --mode", nullptr, levelFlag,
     nullptr},
    {"--mode", "MODE", "the game's mode: hunger, zen or time", nullptr, modeFlag, nullptr},
    {"--minutes", "M", "time attack's length: 4 (default), 6 or 8", nullptr, minutesFlag, nullptr},
    {"--stats", nullptr, "at exit, print the frame intervals, frames skipped and simulation steps",
     &LaunchOptions::stats, nullptr, nullptr},
    {"--verbose", nullptr, "remarks on how the run goes (how frames are paced)", &LaunchOptions::verbose, nullptr,
     nullptr},
    {"--help", nullptr, "this text", &LaunchOptions::showHelp, nullptr, nullptr},
    {"--version", nullptr, "the version", &LaunchOptions::showVersion, nullptr, nullptr},
};

// Combinations that make no sense, checked once every flag is read.
struct Rule {
    // True means the combination is forbidden. The entries are lambdas without captures, which
    // convert to this plain function pointer.
    bool (*broken)(const LaunchOptions& options);
    const char* message;
};

// Checked from the top, and the first broken rule gives the message. With --level 3 --minutes 6
// both the first and the third are broken, and the user reads that --level needs --mode.
const Rule kRules[] = {
    {[](const LaunchOptions& o) { return o.level > 0 && o.mode.empty(); }, "--level needs --mode hunger, zen or time"},
    {[](const LaunchOptions& o) { return o.level == 0 && !o.mode.empty(); }, "--mode needs --level N"},
    {[](const LaunchOptions& o) { return o.minutes > 0 && o.mode != "time"; }, "--minutes is for --mode time only"},
    {[](const LaunchOptions& o) { return o.headless && o.scriptPath.empty(); },
     "--headless needs --script FILE (or --script - to read standard input)"},
    {[](const LaunchOptions& o) { return !o.headless && !o.scriptPath.empty(); }, "--script runs only with --headless"},
    {[](const LaunchOptions& o) { return o.headless && o.fullscreen; },
     "--fullscreen and --headless exclude each other"},
    {[](const LaunchOptions& o) { return o.headless && o.fpsCap > 0; },
     "--fps paces the window; a headless run steps its frames as fast as it can"},
    {[](const LaunchOptions& o) { return !o.headless && o.force; },
     "--force is for replaying a recording: give --headless --script FILE"},
    {[](const LaunchOptions& o) { return o.headless && o.autoplay; },
     "--autoplay is for the window; a headless script uses its autoplay command"},
};

// Matches the whole name only, so a shortened flag such as --full is not found. The pointer leads
// into the static table and stays valid.
const Flag* findFlag(const std::string& name)
{
    for (const Flag& flag : kFlags) {
        if (name == flag.name)
            return &flag;
    }
    return nullptr;
}

// Accepts null, so the result of findFlag can be passed straight in. Flags that take a value have
// a null sets field and match neither.
bool answersAtOnce(const Flag* flag)
{
    return flag && (flag->sets == &LaunchOptions::showHelp || flag->sets == &LaunchOptions::showVersion);
}

CommandLine::Result failure(const std::string& message)
{
    // ok keeps its default of false, which marks the result as failed.
    CommandLine::Result result;
    // The message quotes what was typed, control bytes and all.
    result.error = eng::printable(message) + " (tessarix --help lists the options)";
    return result;
}

} // namespace

CommandLine::Result CommandLine::parse(int argc, const char* const* argv)
{
    std::vector<std::string> args;
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return parse(args);
}

CommandLine::Result CommandLine::parse(const std::vector<std::string>& args)
{
    // Looks at every argument as typed, even one meant as another flag's value: --data --help
    // shows the help. The first match wins, so --version --help answers with the version. --help=x
    // does not match here and is refused by the second pass as a switch given a value.
    for (const std::string& arg : args) {
        const Flag* flag = findFlag(arg == "-h" ? "--help" : arg);
        if (answersAtOnce(flag)) {
            Result result;
            result.ok = true;
            result.options.*flag->sets = true;
            return result;
        }
    }

    Parsing parsing;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        const std::size_t equals = name.find('=');
        // For --size=800x480 the sign is at index 6, giving the name --size and the value 800x480.
        // Only the first = splits, so a directory may contain one: --data=a=b stores a=b.
        if (name.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        const Flag* flag = findFlag(name);
        if (!flag)
            return failure(name.rfind("-", 0) == 0 ? "unknown option '" + name + "'"
                                                   : "unexpected argument '" + name + "'");
        if (!flag->value) {
            if (value)
                return failure(name + " takes no value");
            parsing.options.*flag->sets = true;
            continue;
        }
        // An empty value after = still counts as given, so --data= reaches the flag's own check
        // instead of swallowing the next argument.
        if (!value) {
            if (i + 1 >= args.size())
                return failure(name + " needs a value");
            // Moving i on keeps the loop from reading the value as a flag. The value is taken
            // whatever it starts with, which lets --seed -5 and --script - work.
            value = args[++i];
        }
        const std::string error = flag->take(*value, parsing);
        if (!error.empty())
            return failure(error);
    }

    // Merged only after the loop, so the order of the flags does not matter: --size 800x600 with a
    // --device keeps 800 by 600 and takes the diagonal from that preset.
    LaunchOptions& options = parsing.options;
    options.deviceName = parsing.device->name;
    options.width = parsing.size ? parsing.size->first : parsing.device->width;
    options.height = parsing.size ? parsing.size->second : parsing.device->height;
    options.diagonalInches = parsing.diagonal ? *parsing.diagonal : parsing.device->diagonalInches;
    // A named preset counts as a chosen size too; the default preset does not.
    options.sizeGiven = parsing.size.has_value() || parsing.deviceGiven;
    for (const Rule& rule : kRules) {
        if (rule.broken(options))
            return failure(rule.message);
    }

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
    for (const Flag& flag : kFlags) {
        char line[160];
        // The name and placeholder share a column of 18: "--size WxH" has 10 characters and gets 8
        // spaces of padding.
        const std::string left = flag.value ? std::string(flag.name) + " " + flag.value : flag.name;
        std::snprintf(line, sizeof line, "  %-18s  %s", left.c_str(), flag.help);
        text += line;
        if (flag.details)
            text += flag.details();
        text += "\n";
    }
    // Code 2 is kUsageExitCode written out by hand, so a change there must be repeated here.
    text += "\nExit codes: 0 done, 1 the game could not start, 2 a bad option or script line.\n";
    return text;
}

std::string CommandLine::version()
{
    return std::string("tessarix ") + TESSARIX_VERSION;
}

} // namespace desktop
