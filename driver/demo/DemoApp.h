#pragma once

#include "engine/base/Application.h"

namespace driver {

// The application the shells run until the game's own start-up replaces it in AppFactory: the
// director set up as the game will have it, and one demo screen.
class DemoApp : public eng::Application {
public:
    DemoApp() = default;

    bool applicationDidFinishLaunching() override;
    // Away: the clock and the drawing stop; back: they go on where they were.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

} // namespace driver
