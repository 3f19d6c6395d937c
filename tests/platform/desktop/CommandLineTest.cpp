/*
 * Pins down how the desktop program reads its command line: which options come out of a good one,
 * which message a bad one gets, and what the help text must mention. Each case is written as one
 * plain string, split into words, handed to CommandLine::parse, and judged by the result's ok
 * flag, options or error. The good and bad cases sit in tables, so a new one is usually a new row.
 * No window or child process is started, and no state passes from one test to the next.
 */
#include "platform/desktop/CommandLine.h"

#include "platform/desktop/DevicePreset.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using desktop::CommandLine;
using desktop::LaunchOptions;

// Splits on spaces only, with no quoting, so a value holding a space cannot be written in these
// tables.
std::vector<std::string> words(const std::string& text)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        // Skips the empty piece between two neighbouring spaces. An empty text gives no words at
        // all, which is how the first row below tests the defaults.
        if (end > start)
            out.push_back(text.substr(start, end - start));
        // After the last word, end equals the text's size, so start lands one past it and the loop
        // stops.
        start = end + 1;
    }
    return out;
}

TEST(CommandLine, good_command_lines)
{
    struct Case {
        const char* args;
        int width;
        int height;
        float diagonal;
        const char* device;
    };
    // The first row shows the defaults, and the others show what a flag leaves alone. With --size
    // 800x480 the diagonal stays 4.7 and the device phone-hd, while --size 640x360 with the tablet
    // preset still takes the preset's 10.1.
    const Case cases[] = {
        {"", 1280, 720, 4.7f, "phone-hd"},
        {"--device phone-small", 480, 320, 3.5f, "phone-small"},
        {"--device=tablet", 1280, 800, 10.1f, "tablet"},
        {"--device phone", 800, 480, 4.0f, "phone"},
        {"--device phone-wide", 854, 480, 4.0f, "phone-wide"},
        {"--device phone-hd", 1280, 720, 4.7f, "phone-hd"},
        {"--device tablet-4x3", 1024, 768, 9.7f, "tablet-4x3"},
        {"--device tablet-hd", 2048, 1536, 9.7f, "tablet-hd"},
        {"--size 800x480", 800, 480, 4.7f, "phone-hd"},
        {"--size=1024X768 --diagonal 9.7", 1024, 768, 9.7f, "phone-hd"},
        // --size and --diagonal win over the preset whichever comes first.
        {"--size 640x360 --device tablet", 640, 360, 10.1f, "tablet"},
        {"--diagonal 7 --device phone", 800, 480, 7.0f, "phone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const CommandLine::Result result = CommandLine::parse(words(c.args));
        // Stops the whole test at the first refused row, since the options of a failed parse are
        // not worth comparing.
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(result.options.width, c.width);
        EXPECT_EQ(result.options.height, c.height);
        EXPECT_FLOAT_EQ(result.options.diagonalInches, c.diagonal);
        EXPECT_EQ(result.options.deviceName, c.device);
    }
}

TEST(CommandLine, switches_and_values)
{
    // Both "-" and "-42" start with a dash yet must be taken as values of the flag before them,
    // not as options.
    const CommandLine::Result result =
        CommandLine::parse(words("--headless --script - --seed -42 --data /tmp/d --assets=/tmp/a"));
    ASSERT_TRUE(result.ok) << result.error;
    const LaunchOptions& o = result.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scriptPath, "-");
    // A separate flag records that a seed was given; the window run below leaves it false.
    EXPECT_TRUE(o.hasSeed);
    EXPECT_EQ(o.seed, -42);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.assetsDir, "/tmp/a");
    EXPECT_FALSE(o.fullscreen);
    EXPECT_FALSE(o.autoplay);

    EXPECT_EQ(o.fpsCap, 0) << "the display's rate unless told";

    // The frame cap is tried without --headless because the two together are refused, as the table
    // of bad lines shows.
    const CommandLine::Result window = CommandLine::parse(words("--fullscreen --autoplay --fps 30"));
    ASSERT_TRUE(window.ok) << window.error;
    EXPECT_TRUE(window.options.fullscreen);
    EXPECT_TRUE(window.options.autoplay);
    EXPECT_FALSE(window.options.hasSeed);
    EXPECT_EQ(window.options.fpsCap, 30);

    const CommandLine::Result game = CommandLine::parse(words("--level 3 --mode time --minutes 8"));
    ASSERT_TRUE(game.ok) << game.error;
    EXPECT_EQ(game.options.level, 3);
    EXPECT_EQ(game.options.mode, "time");
    EXPECT_EQ(game.options.minutes, 8);
    // This looks at the earlier window run, which named no level: 0 marks that, and an explicit
    // --level 0 is an error.
    EXPECT_EQ(window.options.level, 0) << "no game unless asked for";

    // Help and version win over anything else, even a bad flag.
    EXPECT_TRUE(CommandLine::parse(words("--bogus --help")).options.showHelp);
    // The bad value follows the winning flag here and precedes it in the line above, so both
    // orders are covered.
    EXPECT_TRUE(CommandLine::parse(words("--version --size 0x0")).options.showVersion);
}

TEST(CommandLine, bad_command_lines_say_what_is_wrong)
{
    struct Case {
        const char* args;
        const char* message;
    };
    // Rows include the partners a flag needs, so that one thing is wrong: --level 0 comes with a
    // mode, or the missing mode could be reported instead. 8e-54 is above zero as a double but
    // becomes 0 as a float, and the twenty-digit seed is too large for 64 bits.
    const Case cases[] = {
        {"--bogus", "unknown option '--bogus'"},
        {"-x", "unknown option '-x'"},
        {"play", "unexpected argument 'play'"},
        {"--size", "--size needs a value"},
        {"--size 800", "--size wants WIDTHxHEIGHT"},
        {"--size 0x480", "--size wants WIDTHxHEIGHT"},
        {"--size 800x-480", "--size wants WIDTHxHEIGHT"},
        {"--size 800x480x2", "--size wants WIDTHxHEIGHT"},
        {"--size 99999x480", "--size wants WIDTHxHEIGHT"},
        {"--diagonal 0", "--diagonal wants the screen diagonal"},
        {"--diagonal -4", "--diagonal wants the screen diagonal"},
        {"--diagonal nan", "--diagonal wants the screen diagonal"},
        {"--diagonal=8e-54", "--diagonal wants the screen diagonal"}, // found by fuzz_command_line
        {"--diagonal 4in", "--diagonal wants the screen diagonal"},
        {"--device watch", "unknown device 'watch'; choose one of phone-small, phone, phone-wide"},
        {"--seed", "--seed needs a value"},
        {"--seed 1.5", "--seed wants a whole number"},
        {"--seed 99999999999999999999", "--seed wants a whole number"},
        {"--data=", "--data needs a directory"},
        {"--record=", "--record needs a file"},
        {"--fullscreen=yes", "--fullscreen takes no value"},
        {"--fps 0", "--fps wants frames per second, 1 to 1000"},
        {"--fps 29.97", "--fps wants frames per second"},
        {"--fps 5000", "--fps wants frames per second"},
        {"--headless --script x --fps 30", "--fps paces the window"},
        {"--headless", "--headless needs --script"},
        {"--script run.txt", "--script runs only with --headless"},
        {"--headless --script x --fullscreen", "exclude each other"},
        {"--headless --script x --autoplay", "--autoplay is for the window"},
        {"--level 0 --mode zen", "--level wants a level number"},
        {"--level two --mode zen", "--level wants a level number"},
        {"--level 2", "--level needs --mode"},
        {"--mode zen", "--mode needs --level"},
        {"--level 2 --mode fast", "--mode wants hunger, zen or time"},
        {"--level 2 --mode time --minutes 5", "--minutes wants 4, 6 or 8"},
        {"--level 2 --mode hunger --minutes 4", "--minutes is for --mode time only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const CommandLine::Result result = CommandLine::parse(words(c.args));
        EXPECT_FALSE(result.ok);
        // Looks for a fragment, so a message may say more around it without breaking the row.
        EXPECT_NE(result.error.find(c.message), std::string::npos) << result.error;
        EXPECT_NE(result.error.find("--help"), std::string::npos) << "every error points at the help";
    }
    // The tests that run the real executable expect this same code for an unknown option.
    EXPECT_EQ(CommandLine::kUsageExitCode, 2);
}

TEST(CommandLine, help_lists_every_flag_and_preset)
{
    const std::string help = CommandLine::usage();
    // This list is kept by hand, so a new flag is checked only once it is added here.
    for (const char* flag :
         {"--size", "--diagonal", "--device", "--fullscreen", "--fps", "--data", "--assets", "--seed", "--headless",
          "--script", "--record", "--autoplay", "--level", "--mode", "--minutes", "--help", "--version"})
        EXPECT_NE(help.find(flag), std::string::npos) << flag;
    // Presets come from the program's own table, so a new one is checked without an edit here.
    for (const desktop::DevicePreset& preset : desktop::DevicePreset::all()) {
        char line[64];
        // Builds the size as the help must print it, always with one decimal: the phone preset
        // gives "800x480 4.0 in", not "4 in".
        std::snprintf(line, sizeof line, "%dx%d %.1f in", preset.width, preset.height,
                      static_cast<double>(preset.diagonalInches));
        EXPECT_NE(help.find(preset.name), std::string::npos) << preset.name;
        EXPECT_NE(help.find(line), std::string::npos) << line;
    }
}

} // namespace
