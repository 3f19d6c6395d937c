/*
 * Registers the fields of a driver's state dump: the shared stage fields first, then those read
 * from the Driver itself. Registering only stores callbacks; each takes its value when
 * DumpRegistry::build calls it with the driver, so a dump shows the state of that moment. Most are
 * plain reads, but drawCalls may first make the driver draw.
 */
#include "driver/DriverDumpFields.h"

#include "driver/Driver.h"
#include "driver/DumpRegistry.h"
#include "engine/gfx/GlesRenderer.h"
#include "inspect/EngineDumpFields.h"

#include <nlohmann/json.hpp>

namespace driver {

void DriverDumpFields::registerAll(DumpRegistry& registry)
{
    // Added first, so a field below would win if the two ever shared a name.
    registry.add(inspect::EngineDumpFields::fields());

    registry.add("drawCalls", [](Driver& driver) -> nlohmann::json {
        // Has to precede the read: after frames that ran undrawn, the renderer's count would
        // belong to an older frame.
        driver.ensureDrawn();
        return driver.renderer() ? driver.renderer()->drawCallsLastFrame() : 0;
    });

    registry.add("frame", [](Driver& driver) -> nlohmann::json { return driver.framesRun(); });
    // How the frames went: what --stats prints in a window.
    registry.add("frameStats", [](Driver& driver) -> nlohmann::json {
        const eng::FrameStats::Summary stats = driver.frameStats().summary();
        nlohmann::json fields = {{"steps", stats.steps},
                                 {"realSeconds", stats.realSeconds},
                                 {"drawn", stats.drawn},
                                 {"skippedUnchanged", stats.skippedUnchanged},
                                 {"timedFrames", stats.timedFrames},
                                 {"overOneStep", stats.overOneStep},
                                 {"resizes", stats.resizes},
                                 {"lastResizeMs", stats.lastResizeMs},
                                 {"maxResizeMs", stats.maxResizeMs}};
        // Without a timed frame there are no percentiles; null keeps that apart from a real 0 ms.
        fields["intervalMs"] = stats.timedFrames == 0 ? nlohmann::json(nullptr)
                                                      : nlohmann::json{{"p50", stats.p50Ms},
                                                                       {"p95", stats.p95Ms},
                                                                       {"p99", stats.p99Ms},
                                                                       {"max", stats.maxMs}};
        return fields;
    });
    registry.add("background", [](Driver& driver) -> nlohmann::json { return driver.inBackground(); });
}

} // namespace driver
