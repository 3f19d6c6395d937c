#include "driver/AutoplayCommand.h"

#include "bot/Autoplayer.h"
#include "driver/CommandRegistry.h"
#include "driver/Driver.h"
#include "driver/DriverFingers.h"
#include "driver/DumpRegistry.h"
#include "driver/StopSignal.h"
#include "engine/base/NumberParser.h"

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

namespace driver {
namespace {

// A day of game time is more than any game lasts, and keeps the frame count in range.
constexpr double kMaxSeconds = 24.0 * 60.0 * 60.0;

} // namespace

void AutoplayCommand::registerAll(CommandRegistry& commands, DumpRegistry& dump)
{
    // The counts of every autoplay line of the run, for the dump.
    auto totals = std::make_shared<bot::Autoplayer::Stats>();
    dump.add("autoplay", [totals](Driver&) {
        return nlohmann::json{{"figuresTraced", totals->figuresTraced},
                              {"tracesRejected", totals->tracesRejected},
                              {"pans", totals->pans},
                              {"taps", totals->taps},
                              {"idleFrames", totals->idleFrames}};
    });
    commands.add("autoplay", "autoplay S", [totals](Driver& driver, const ScriptLine& line) -> std::string {
        const std::optional<double> seconds =
            line.args.size() == 1 ? eng::NumberParser::real(line.args[0], 0.0, kMaxSeconds) : std::nullopt;
        if (!seconds)
            return "autoplay wants one number of seconds from 0 to 86400; write: " +
                   driver.commands().usage(line.command);
        DriverFingers fingers(driver);
        bot::Autoplayer player(fingers, *totals);
        const long frames = std::lround(*seconds * 60.0);
        // A stop signal ends the line at once: planning a move costs more than a frame.
        for (long frame = 0; frame < frames && !StopSignal::pending(); ++frame) {
            player.step();
            driver.advanceFrames(1);
        }
        player.liftFingers();
        *totals = player.stats();
        return {};
    });
}

} // namespace driver
