#include "platform/web/WebDump.h"

#include "engine/director/Director.h"
#include "engine/gfx/Renderer.h"
#include "inspect/BoardDumpFields.h"
#include "inspect/EngineDumpFields.h"
#include "inspect/GameDumpFields.h"
#include "inspect/RunningGame.h"

#include <nlohmann/json.hpp>

namespace web {

using Json = nlohmann::json;

std::string WebDump::build(const ViewFacts& view)
{
    Json dump = Json::object();
    for (const inspect::DumpFields& fields :
         {inspect::EngineDumpFields::fields(), inspect::BoardDumpFields::fields()}) {
        for (const inspect::DumpField& field : fields)
            dump[field.name] = field.read();
    }
    // The page asks from its first frame on; reading the game's fields before the game has
    // started would make its container (and open the store) before the host has set them up.
    for (const inspect::DumpField& field : inspect::GameDumpFields::fields())
        dump[field.name] = view.started ? field.read() : Json(nullptr);
    // What the page knows as the host: its frames, the background, the drawing and the canvas.
    eng::Director& director = eng::Director::shared();
    dump["frame"] = view.frames;
    dump["background"] = view.background;
    dump["drawCalls"] = director.renderer() ? director.renderer()->drawCallsLastFrame() : 0;
    dump["view"] = {{"pixelWidth", view.pixelWidth},
                    {"pixelHeight", view.pixelHeight},
                    {"cssWidth", view.cssWidth},
                    {"cssHeight", view.cssHeight},
                    {"contentScale", director.contentScaleFactor()},
                    {"diagonal", view.diagonalInches}};
    return dump.dump();
}

std::string WebDump::tileCentre(const ViewFacts& view, int column, int row)
{
    const GameScene* game = inspect::RunningGame::layer();
    if (!game || view.pixelWidth <= 0 || view.pixelHeight <= 0)
        return "null";
    // GL points to drawable pixels (origin bottom-left), then to the canvas's CSS pixels.
    const eng::Point gl = inspect::RunningGame::tileCentre(*game, column, row);
    const eng::Point ui = eng::Director::shared().convertToUI(gl);
    const double x = ui.x * view.cssWidth / view.pixelWidth;
    const double y = ui.y * view.cssHeight / view.pixelHeight;
    return Json::array({x, y}).dump();
}

} // namespace web
