#pragma once

namespace driver {
class CommandRegistry;
class DumpRegistry;
} // namespace driver

namespace bot {

// The driver's `autoplay S`: the autoplayer plays the game on stage for S seconds of game time,
// one frame at a time, through the driver's touch path; then it lifts its fingers and stops.
// The dump gains `autoplay`: the autoplayer's counts since the run began.
class AutoplayCommand {
public:
    static void registerAll(driver::CommandRegistry& commands, driver::DumpRegistry& dump);
};

} // namespace bot
