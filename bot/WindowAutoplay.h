#pragma once

namespace bot {

// `tessarix --autoplay`: the autoplayer plays in the window, one step every frame through the
// director's touch dispatch, from whatever screen is on show, for as long as the window is open.
class WindowAutoplay {
public:
    // Schedules the autoplayer on the director; it lives until the director lets go of its timers
    // at shutdown.
    static void start();
};

} // namespace bot
