#pragma once

#include "engine/director/TouchInput.h"

#include <functional>
#include <vector>

namespace eng {
class Application;
}

namespace driver {

class Driver;

// What the shells start: the application object and the hooks the game adds to the driver and
// the window. AppFactory::boot() gives the one the executable uses.
struct AppBoot {
    // A new application object; its constructor makes it the shared one. The caller owns it.
    std::function<eng::Application*()> createApplication;
    // Adds the game's own script commands and dump fields; may be empty.
    std::function<void(Driver& driver)> extendDriver;
    // The autoplayer for the window (--autoplay): given where its touches go (the shell's own
    // input path, so a recording writes them like a player's), it returns the step the shell calls
    // once before every frame. Empty when this build has none.
    using TouchDelivery = std::function<void(eng::TouchPhase, const std::vector<eng::TouchInput>&)>;
    std::function<std::function<void()>(TouchDelivery)> makeAutoplayer;
};

} // namespace driver
