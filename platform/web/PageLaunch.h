#pragma once

// PageLaunch: what the page's address asks for, as the desktop's command line does:
// ?seed=N seeds the figure and colour draws, ?level=N&mode=hunger|zen|time[&minutes=4|6|8]
// starts that game straight away instead of the splash.
// Implements: reading and checking the parameters; a bad one is said on the console and in the
// page's status line, and the game starts at its splash as usual.
// Depends on: inspect::GameLaunch, GameApp's launch settings.

#include <string>

#include "game/GameApp.h"

namespace web {

class PageLaunch {
public:
    // Before the application starts: the settings it is launched with (the seed).
    static GameApp::Settings gameSettings();
    // Once it has launched: the game asked for, if any. "" or what was wrong.
    static std::string startAskedGame();
};

} // namespace web
