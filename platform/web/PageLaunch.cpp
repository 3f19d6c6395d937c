/*
 * Turns the page's address into launch settings and a game to start. Both methods read text
 * through parameter(), where a missing parameter and an empty one look the same, and have
 * NumberParser turn it into numbers within a range. startAskedGame() starts a game only once its
 * choice has passed the checks, and hands a complaint back as text.
 */
#include "platform/web/PageLaunch.h"

#include "engine/base/NumberParser.h"
#include "inspect/GameLaunch.h"

#include <emscripten.h>

#include <cstdlib>

namespace {

// The parameter's value, "" when the address has none.
// clang-format off
EM_JS(char*, tessarix_address_parameter, (const char* name), {
    const value = new URLSearchParams(window.location.search).get(UTF8ToString(name)) || "";
    const size = lengthBytesUTF8(value) + 1;
    const out = _malloc(size);
    stringToUTF8(value, out, size);
    return out;
});
// clang-format on

std::string parameter(const char* name)
{
    // The script side allocates the text with _malloc, so it is copied into a string and then
    // freed here.
    char* value = tessarix_address_parameter(name);
    std::string text = value ? value : "";
    std::free(value);
    return text;
}

} // namespace

namespace web {

GameApp::Settings PageLaunch::gameSettings()
{
    GameApp::Settings settings;
    const std::string text = parameter("seed");
    if (text.empty())
        return settings;
    if (const auto seed = eng::NumberParser::whole(text, 0, 2147483647LL))
        settings.seed = *seed;
    return settings;
}

std::string PageLaunch::startAskedGame()
{
    const std::string level = parameter("level");
    // Without a level, mode and minutes are not looked at.
    if (level.empty())
        return "";
    inspect::GameLaunch::Choice choice;
    const auto number = eng::NumberParser::whole(level, 1, inspect::GameLaunch::levelCount());
    if (!number)
        return "level=" + level + " is not a level of the catalogue (1 to " +
               std::to_string(inspect::GameLaunch::levelCount()) + ")";
    choice.level = static_cast<int>(*number);
    const std::string mode = parameter("mode");
    // A missing mode counts as hunger.
    if (!inspect::GameLaunch::parseMode(mode.empty() ? "hunger" : mode, choice.mode))
        return "mode=" + mode + " is not hunger, zen or time";
    const std::string minutes = parameter("minutes");
    if (!minutes.empty()) {
        // Only a coarse range: 5 passes here, and check() below judges the choice as a whole.
        const auto value = eng::NumberParser::whole(minutes, 1, 60);
        if (!value)
            return "minutes=" + minutes + " is not a number of minutes";
        choice.minutes = static_cast<int>(*value);
    }
    const std::string problem = inspect::GameLaunch::check(choice);
    return problem.empty() ? inspect::GameLaunch::start(choice) : problem;
}

} // namespace web
