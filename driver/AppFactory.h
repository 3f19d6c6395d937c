#pragma once

#include "driver/AppBoot.h"
#include "game/GameApp.h"

namespace driver {

// The one place that says which application the desktop shell and the headless driver run.
class AppFactory {
public:
    // The game, launched with `settings`; a driver's `seed` line before the start changes them.
    static AppBoot boot(const GameApp::Settings& settings = {});
};

} // namespace driver
