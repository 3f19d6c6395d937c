/*
 * Builds the named readers that turn the engine's stage, audio journal and director state into
 * JSON. Building the list reads nothing: each lambda asks the shared director or audio engine
 * again whenever it is called, so a list made once keeps following scene changes. The scene, label
 * and item readers go through a StageInspector, while the others ask the engine directly.
 */
#include "inspect/EngineDumpFields.h"

#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/menus/MenuItem.h"
#include "inspect/StageInspector.h"

#include <nlohmann/json.hpp>

namespace inspect {
namespace {

// A new inspector for every read, because it holds a bare scene pointer that would go stale if
// kept across a scene change.
StageInspector stage()
{
    return StageInspector(eng::Director::shared().runningScene());
}

} // namespace

DumpFields EngineDumpFields::fields()
{
    DumpFields fields;
    fields.push_back({"scene", [] {
                          const std::string name = stage().screenName();
                          // The inspector reports a missing scene as an empty name, which the dump
                          // writes as null.
                          return name.empty() ? nlohmann::json(nullptr) : nlohmann::json(name);
                      }});
    fields.push_back(
        {"labels", [] {
             // Made an array up front so that a stage without labels gives [], where a default
             // json value would give null.
             nlohmann::json labels = nlohmann::json::array();
             // The temporary inspector is gone once the loop starts; the returned vector lives on,
             // with its own texts and positions.
             for (const StageInspector::LabelView& label : stage().labels())
                 labels.push_back({{"text", label.text}, {"x", label.position.x}, {"y", label.position.y}});
             return labels;
         }});
    fields.push_back({"menuItems", [] {
                          nlohmann::json items = nlohmann::json::array();
                          for (const StageInspector::ItemView& item : stage().menuItems())
                              items.push_back({{"text", item.text},
                                               {"enabled", item.enabled},
                                               {"tag", item.item->tag()},
                                               {"x", item.position.x},
                                               {"y", item.position.y}});
                          return items;
                      }});
    fields.push_back({"audio", [] {
                          nlohmann::json calls = nlohmann::json::array();
                          for (const eng::AudioJournalEntry& entry : eng::AudioEngine::shared().journal())
                              calls.push_back({{"sequence", entry.sequence},
                                               {"call", entry.call},
                                               {"path", entry.path},
                                               {"loop", entry.loop},
                                               {"volume", entry.volume},
                                               {"id", entry.id},
                                               {"ok", entry.ok}});
                          return calls;
                      }});
    fields.push_back({"ended", [] { return nlohmann::json(eng::Director::shared().hasEnded()); }});
    // Touches and keys are ignored while a scene change fades.
    fields.push_back({"inTransition", [] { return nlohmann::json(eng::Director::shared().isInTransition()); }});
    return fields;
}

} // namespace inspect
