#pragma once

#include "engine/director/TouchInput.h"

#include <functional>
#include <vector>

namespace bot {

// `tessarix --autoplay`: the autoplayer plays in the window from whatever screen is on show, for
// as long as the window is open. Its touches go where the shell sends a player's, between frames,
// so a recording of the run writes them as it would a hand's.
class WindowAutoplay {
public:
    using TouchDelivery = std::function<void(eng::TouchPhase, const std::vector<eng::TouchInput>&)>;

    // The step to call once before every frame; it keeps the autoplayer alive.
    static std::function<void()> create(TouchDelivery delivery);
};

} // namespace bot
