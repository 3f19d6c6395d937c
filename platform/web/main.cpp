// The browser's entry: main() starts the game and returns; the page's animation frames run it.
// The page script reads the state through the two exported functions below.

#include "app/ResourcePath.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/gfx/TextureCache.h"
#include "platform/web/PageLaunch.h"
#include "platform/web/TouchPlan.h"
#include "platform/web/WebHost.h"

#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Tells the page what went wrong, for its status line and console.
// clang-format off
EM_JS(void, tessarix_report, (const char* what, const char* detail), {
    if (Module.onTessarixEvent)
        Module.onTessarixEvent(UTF8ToString(what), UTF8ToString(detail));
});
// The engine's log lines on the console, by eng::LogLevel: information is no warning.
EM_JS(void, tessarix_console_line, (int level, const char* line), {
    const text = UTF8ToString(line);
    if (level === 2)
        console.error(text);
    else if (level === 1)
        console.warn(text);
    else
        console.log(text);
});
// clang-format on

char* copyForJs(const std::string& text)
{
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    if (out)
        std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

} // namespace

// The state dump as JSON (the page frees it).
extern "C" EMSCRIPTEN_KEEPALIVE char* tessarix_dump()
{
    return copyForJs(web::WebHost::shared().dump());
}

// [x, y] of board tile (column, row) in the canvas's CSS pixels, or null without a game.
extern "C" EMSCRIPTEN_KEEPALIVE char* tessarix_tile_centre(int column, int row)
{
    return copyForJs(web::WebHost::shared().tileCentre(column, row));
}

// The autoplayer's next touch for the page to send (TouchPlan), or null.
extern "C" EMSCRIPTEN_KEEPALIVE char* tessarix_autoplay_step()
{
    static web::TouchPlan plan;
    return copyForJs(plan.step(web::WebHost::shared().viewFacts()));
}

// The page has decoded again the pictures a restored WebGL context needs (WebHost asked).
extern "C" EMSCRIPTEN_KEEPALIVE void tessarix_pictures_ready()
{
    web::WebHost::shared().picturesReady();
}

// The asset files (relative paths, a JSON list) the resource set for a canvas of width x height
// pixels on a display of `diagonalInches` names: the page fetches the packages holding them
// before main() runs, so the game's own choice of set decides what a device downloads.
extern "C" EMSCRIPTEN_KEEPALIVE char* tessarix_needed_assets(int width, int height, float diagonalInches)
{
    const std::unique_ptr<ResourcePath> set(
        ResourcePath::create(eng::Size(static_cast<float>(width), static_cast<float>(height)), diagonalInches));
    std::string json = "[";
    for (const char* path : set->paths()) {
        if (json.size() > 1)
            json += ',';
        json += '"' + std::string(path) + '"'; // asset paths hold no quotes or backslashes
    }
    return copyForJs(json + "]");
}

// The page finished decoding a picture the game asked for early: its textures take the pixels.
// Returns how many textures did.
extern "C" EMSCRIPTEN_KEEPALIVE int tessarix_picture_ready(const char* fullPath)
{
    const int reloaded = eng::TextureCache::shared().reloadFile(fullPath);
    if (reloaded > 0)
        eng::Director::shared().markStageChanged();
    return reloaded;
}

int main()
{
    eng::setLogSink([](eng::LogLevel level, const std::string& line) {
        tessarix_console_line(static_cast<int>(level), line.c_str());
    });
    std::string error;
    if (!web::WebHost::shared().start(web::PageLaunch::gameSettings(), error)) {
        eng::logError("the game did not start: %s", error.c_str());
        tessarix_report("failed", error.c_str());
        return 1;
    }
    const std::string launch = web::PageLaunch::startAskedGame();
    if (!launch.empty()) {
        eng::logError("the address asks for a game that cannot start: %s", launch.c_str());
        tessarix_report("bad-address", launch.c_str());
    }
    return 0;
}
