#pragma once

#include "engine/director/Key.h"
#include "engine/director/TouchInput.h"

#include <vector>

namespace desktop {

// One thing the application must hear about, translated from the window system's events.
struct ShellEvent {
    // Resized: the window has a new size (the shell asks SDL which); FullscreenToggle: F11.
    enum class Kind { Touches, Key, Background, Foreground, Quit, Hover, Resized, FullscreenToggle };

    Kind kind = Kind::Quit;
    eng::TouchPhase phase = eng::TouchPhase::Began; // Touches
    std::vector<eng::TouchInput> touches; // Touches: window pixels, origin top-left
    eng::Key key = eng::Key::Back; // Key
    eng::Point pointer; // Hover: window pixels, origin top-left
};

} // namespace desktop
