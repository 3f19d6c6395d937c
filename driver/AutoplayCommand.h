#pragma once

namespace driver {

class CommandRegistry;
class DumpRegistry;

// The driver's `autoplay S`: the autoplayer plays the game on stage for S seconds of game time,
// one frame at a time, through the driver's touch path; then it lifts its fingers and stops.
// The dump gains `autoplay`: the autoplayer's counts since the run began.
class AutoplayCommand {
public:
    static void registerAll(CommandRegistry& commands, DumpRegistry& dump);
};

} // namespace driver
