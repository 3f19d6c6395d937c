#pragma once

namespace driver {

class DumpRegistry;

// The dump fields of a headless run: the engine's stage (inspect::EngineDumpFields), then what
// belongs to the driver as a host:
//   drawCalls  draw calls of the last frame (the stage drawn first when frames ran undrawn)
//   frame      frames run since boot
//   frameStats the steps and drawn frames, as --stats prints them in a window
//   background whether the app is in the background
class DriverDumpFields {
public:
    static void registerAll(DumpRegistry& registry);
};

} // namespace driver
