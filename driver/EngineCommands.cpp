/*
 * Registers the script commands that drive an application through its Driver: running frames,
 * sending input, changing between background and foreground, and writing out state. Each handler
 * checks its arguments first and calls the driver only once they have all parsed, so a malformed
 * line changes nothing. It returns an empty string on success and a message otherwise; where the
 * driver call itself returns text, that is passed on unchanged. The parse helpers return nullopt
 * for bad input, which the handlers turn into a usage error.
 */
#include "driver/EngineCommands.h"

#include "driver/CommandRegistry.h"
#include "driver/Driver.h"

#include <nlohmann/json.hpp>

#include "engine/base/NumberParser.h"

#include <cmath>
#include <optional>
#include <ostream>

namespace driver {
namespace {

// About four and a half hours of play: more is a typo, not a test.
constexpr long kMaxFrames = 1000000;
// One frame of `elapse` can stand for a stall this long, no longer.
constexpr double kMaxElapseSeconds = 3600.0;
// Twice the largest window side the command line allows, either way: room for a finger that
// slides off the window, but nothing that would overflow a step count or a pixel.
constexpr double kMaxPixels = 32768.0;
// Spelled out by hand for the messages, so it must change together with kMaxPixels.
const char* const kPixelRange = "-32768 to 32768";

// The upper limit of 1000000 fits a long on every platform, so the narrowing cast loses nothing.
std::optional<long> parseCount(const std::string& text)
{
    std::optional<long long> value = eng::NumberParser::whole(text, 0, kMaxFrames);
    return value ? std::optional<long>(static_cast<long>(*value)) : std::nullopt;
}

// The range is checked as a double, before narrowing. Both bounds are exact as floats, so rounding
// cannot carry a value past them.
std::optional<float> parsePixels(const std::string& text)
{
    std::optional<double> value = eng::NumberParser::real(text, -kMaxPixels, kMaxPixels);
    return value ? std::optional<float>(static_cast<float>(*value)) : std::nullopt;
}

// Takes the syntax from the registry, so a message always ends with the usage registered for that
// command, whatever went wrong.
std::string usageError(const CommandRegistry& registry, const ScriptLine& line, const std::string& what)
{
    return what + "; write: " + registry.usage(line.command);
}

// "ID:X,Y": an id below the driver's own and window pixels.
std::optional<eng::TouchInput> parseTouch(const std::string& text)
{
    // The comma is looked for from the colon on, so one inside the id part is not taken for the
    // separator. For "3:10,20" the colon is at 1 and the comma at 4, which gives id "3", x "10"
    // and y "20".
    std::size_t colon = text.find(':');
    std::size_t comma = text.find(',', colon == std::string::npos ? 0 : colon);
    if (colon == std::string::npos || comma == std::string::npos)
        return std::nullopt;
    // Ids from kFirstOwnTouchId up are the driver's, so a script's finger can never be mistaken
    // for one of its own.
    std::optional<long long> id = eng::NumberParser::whole(text.substr(0, colon), 0, Driver::kFirstOwnTouchId - 1);
    std::optional<float> x = parsePixels(text.substr(colon + 1, comma - colon - 1));
    std::optional<float> y = parsePixels(text.substr(comma + 1));
    if (!id || !x || !y)
        return std::nullopt;
    eng::TouchInput touch;
    touch.id = static_cast<int>(*id);
    touch.viewLocation = eng::Point(*x, *y);
    return touch;
}

// Matches the exact lower-case words; other spellings give nullopt, and the touch command reports
// them.
std::optional<eng::TouchPhase> parsePhase(const std::string& text)
{
    if (text == "began")
        return eng::TouchPhase::Began;
    if (text == "moved")
        return eng::TouchPhase::Moved;
    if (text == "ended")
        return eng::TouchPhase::Ended;
    if (text == "cancelled")
        return eng::TouchPhase::Cancelled;
    return std::nullopt;
}

} // namespace

void EngineCommands::registerAll(CommandRegistry& registry)
{
    registry.add("frames", "frames N", [](Driver& driver, const ScriptLine& line) -> std::string {
        std::optional<long> count = line.args.size() == 1 ? parseCount(line.args[0]) : std::nullopt;
        if (!count)
            return usageError(driver.commands(), line,
                              "frames wants one whole number from 0 to " + std::to_string(kMaxFrames));
        // A count of 0 is valid and reaches the driver like any other.
        driver.advanceFrames(*count);
        return {};
    });

    registry.add("seconds", "seconds S", [](Driver& driver, const ScriptLine& line) -> std::string {
        // The same limit as for `frames`, expressed in seconds at 60 steps a second: 1000000 / 60,
        // about 16666.7.
        std::optional<double> seconds =
            line.args.size() == 1 ? eng::NumberParser::real(line.args[0], 0.0, kMaxFrames / 60.0) : std::nullopt;
        if (!seconds)
            return usageError(driver.commands(), line,
                              "seconds wants one number of seconds from 0 to " + std::to_string(kMaxFrames / 60));
        // Rounds to the nearest whole frame: 0.5 gives 30 frames, 0.01 gives 1 (from 0.6), and
        // 0.008 gives none (from 0.48).
        driver.advanceFrames(std::lround(*seconds * 60.0));
        return {};
    });

    registry.add("elapse", "elapse S ...", [](Driver& driver, const ScriptLine& line) -> std::string {
        std::vector<double> frames;
        // Stops at the first bad number, which leaves fewer frames than arguments. The size check
        // below catches that, and the empty check catches a line with no numbers.
        for (const std::string& arg : line.args) {
            const std::optional<double> seconds = eng::NumberParser::real(arg, 0.0, kMaxElapseSeconds);
            if (!seconds)
                break;
            frames.push_back(*seconds);
        }
        if (frames.empty() || frames.size() != line.args.size())
            return usageError(driver.commands(), line,
                              "elapse wants the real seconds before each frame, each from 0 to " +
                                  std::to_string(static_cast<int>(kMaxElapseSeconds)) + ", e.g. elapse 0.016 0.05 0.3");
        // Passed on as one list, a frame for each number: `elapse 0.016 0.3` is a short frame
        // followed by a long one.
        driver.advanceRealTime(frames);
        return {};
    });

    registry.add("tap", "tap TEXT", [](Driver& driver, const ScriptLine& line) -> std::string {
        if (line.rest.empty())
            return usageError(driver.commands(), line, "tap wants the text of a menu item");
        return driver.tap(line.rest);
    });

    registry.add("touch", "touch began|moved|ended|cancelled ID:X,Y ...",
                 [](Driver& driver, const ScriptLine& line) -> std::string {
                     // The empty check guards args[0]; a missing phase and an unknown one end in
                     // the same message.
                     std::optional<eng::TouchPhase> phase = line.args.empty() ? std::nullopt : parsePhase(line.args[0]);
                     if (!phase)
                         return usageError(driver.commands(), line, "touch wants a phase first");
                     if (line.args.size() < 2)
                         return usageError(driver.commands(), line, "touch wants at least one finger");
                     std::vector<eng::TouchInput> touches;
                     // Starts at 1 because args[0] is the phase. All fingers go to the driver in a
                     // single call, so one bad finger rejects the whole line rather than sending
                     // part of a gesture.
                     for (std::size_t i = 1; i < line.args.size(); ++i) {
                         std::optional<eng::TouchInput> touch = parseTouch(line.args[i]);
                         if (!touch)
                             return usageError(driver.commands(), line,
                                               "'" + line.args[i] + "' is not a finger ID:X,Y (ID 0 to " +
                                                   std::to_string(Driver::kFirstOwnTouchId - 1) + ", X and Y within " +
                                                   kPixelRange + " window pixels)");
                         touches.push_back(*touch);
                     }
                     return driver.touch(*phase, touches);
                 });

    registry.add("pan", "pan DX DY", [](Driver& driver, const ScriptLine& line) -> std::string {
        // The size is tested before either argument is read, so `pan 5` or a third number ends in
        // the usage error below.
        std::optional<float> dx = line.args.size() == 2 ? parsePixels(line.args[0]) : std::nullopt;
        std::optional<float> dy = line.args.size() == 2 ? parsePixels(line.args[1]) : std::nullopt;
        if (!dx || !dy)
            return usageError(driver.commands(), line,
                              std::string("pan wants two numbers of window pixels, each within ") + kPixelRange);
        return driver.pan(*dx, *dy);
    });

    registry.add("key", "key back|menu|escape|up|down|left|right|select",
                 [](Driver& driver, const ScriptLine& line) -> std::string {
                     // eng::keyNamed decides which names are valid; the usage and the message
                     // repeat the list by hand and must follow it.
                     const std::optional<eng::Key> key =
                         line.args.size() == 1 ? eng::keyNamed(line.args[0]) : std::nullopt;
                     if (!key)
                         return usageError(driver.commands(), line,
                                           "key wants back, menu, escape, up, down, left, right or select");
                     driver.key(*key);
                     return {};
                 });

    registry.add("background", "background", [](Driver& driver, const ScriptLine& line) -> std::string {
        if (!line.args.empty())
            return usageError(driver.commands(), line, "background takes nothing after it");
        return driver.enterBackground();
    });

    registry.add("foreground", "foreground", [](Driver& driver, const ScriptLine& line) -> std::string {
        if (!line.args.empty())
            return usageError(driver.commands(), line, "foreground takes nothing after it");
        return driver.enterForeground();
    });

    registry.add("dump", "dump [FILE]", [](Driver& driver, const ScriptLine& line) -> std::string {
        // With a file name the driver writes the dump and its result becomes the command's;
        // without one the dump goes to the driver's output.
        if (!line.rest.empty())
            return driver.writeDump(line.rest);
        // The inner dump() builds the state, the outer one turns it into text without indentation,
        // so each dump takes one line. std::endl flushes it, so a program reading the output gets
        // it before the next command runs.
        driver.output() << driver.dump().dump() << std::endl;
        return {};
    });

    registry.add("screenshot", "screenshot FILE", [](Driver& driver, const ScriptLine& line) -> std::string {
        if (line.rest.empty())
            return usageError(driver.commands(), line, "screenshot wants a file name");
        return driver.screenshot(line.rest);
    });
}

} // namespace driver
