// The browser's entry: main() starts the game and returns; the page's animation frames run it.
// The page script reads the state through the two exported functions below.

#include "engine/base/Log.h"
#include "platform/web/PageLaunch.h"
#include "platform/web/TouchPlan.h"
#include "platform/web/WebHost.h"

#include <emscripten.h>

#include <cstdlib>
#include <cstring>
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

int main()
{
    eng::setLogSink([](eng::LogLevel level, const std::string& line) {
        tessarix_console_line(static_cast<int>(level), line.c_str());
    });
    web::PageLaunch::applySeed();
    std::string error;
    if (!web::WebHost::shared().start(error)) {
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
