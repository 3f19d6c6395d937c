#pragma once

#include <functional>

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
    // Starts the autoplayer in the window (--autoplay); empty when this build has none.
    std::function<void()> startAutoplay;
};

} // namespace driver
