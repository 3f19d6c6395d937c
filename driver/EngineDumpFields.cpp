/*
 * Registers dump fields that describe the running application: what is on stage, the audio
 * journal, the frame figures and the state of the director. Stage, audio and director fields
 * ignore the Driver they are given and read the shared Director and AudioEngine; the others ask
 * the driver. Nothing is read at registration: each callback looks up the running scene again when
 * the dump is built, so the fields follow scene changes.
 */
#include "driver/EngineDumpFields.h"

#include "driver/Driver.h"
#include "driver/DumpRegistry.h"
#include "driver/StageInspector.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/gfx/GlesRenderer.h"
#include "engine/menus/MenuItem.h"

#include <nlohmann/json.hpp>

namespace driver {

void EngineDumpFields::registerAll(DumpRegistry& registry)
{
    registry.add("scene", [](Driver&) -> nlohmann::json {
        // An empty name becomes null, so a reader of the dump can test for "no screen" without
        // comparing strings.
        std::string name = StageInspector(eng::Director::shared().runningScene()).screenName();
        return name.empty() ? nlohmann::json(nullptr) : nlohmann::json(name);
    });

    // With no labels the result is still an empty array, not null, so readers can loop over it
    // without a check.
    registry.add("labels", [](Driver&) {
        nlohmann::json labels = nlohmann::json::array();
        for (const StageInspector::LabelView& label : StageInspector(eng::Director::shared().runningScene()).labels())
            labels.push_back({{"text", label.text}, {"x", label.position.x}, {"y", label.position.y}});
        return labels;
    });

    registry.add("menuItems", [](Driver&) {
        nlohmann::json items = nlohmann::json::array();
        // The tag comes from the menu item itself through the view's pointer, the rest from the
        // view. Only plain values enter the JSON, so the dump stays valid after the stage changes.
        for (const StageInspector::ItemView& item : StageInspector(eng::Director::shared().runningScene()).menuItems())
            items.push_back({{"text", item.text},
                             {"enabled", item.enabled},
                             {"tag", item.item->tag()},
                             {"x", item.position.x},
                             {"y", item.position.y}});
        return items;
    });

    registry.add("audio", [](Driver&) {
        nlohmann::json calls = nlohmann::json::array();
        // Entries are copied in the journal's own order and without a filter, so those whose ok is
        // false appear too.
        for (const eng::AudioJournalEntry& entry : eng::AudioEngine::shared().journal())
            calls.push_back({{"sequence", entry.sequence},
                             {"call", entry.call},
                             {"path", entry.path},
                             {"loop", entry.loop},
                             {"volume", entry.volume},
                             {"id", entry.id},
                             {"ok", entry.ok}});
        return calls;
    });

    registry.add("drawCalls", [](Driver& driver) -> nlohmann::json {
        // May draw the stage, so reading this field can do work; the count below would otherwise
        // be out of date.
        driver.ensureDrawn();
        // Without a renderer nothing can have been drawn, and the field is 0 instead of null.
        return driver.renderer() ? driver.renderer()->drawCallsLastFrame() : 0;
    });

    registry.add("frame", [](Driver& driver) -> nlohmann::json { return driver.framesRun(); });
    // How the frames went: what --stats prints in a window.
    registry.add("frameStats", [](Driver& driver) -> nlohmann::json {
        // Taken once, so all the figures below come from the same summary and agree with each
        // other.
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
        // Null until a frame has been timed, since percentiles of no samples would mean nothing.
        fields["intervalMs"] = stats.timedFrames == 0 ? nlohmann::json(nullptr)
                                                      : nlohmann::json{{"p50", stats.p50Ms},
                                                                       {"p95", stats.p95Ms},
                                                                       {"p99", stats.p99Ms},
                                                                       {"max", stats.maxMs}};
        return fields;
    });
    registry.add("background", [](Driver& driver) -> nlohmann::json { return driver.inBackground(); });
    // Asks the director rather than the driver, as quitting is the application's own doing.
    registry.add("ended", [](Driver&) -> nlohmann::json { return eng::Director::shared().hasEnded(); });
    // Touches and keys are ignored while a scene change fades.
    registry.add("inTransition", [](Driver&) -> nlohmann::json { return eng::Director::shared().isInTransition(); });
}

} // namespace driver
