#pragma once

#include "engine/director/TouchInput.h"

#include <vector>

namespace bot {

// Where the autoplayer's fingers land: the headless driver's touch path in scripted runs, the
// director's touch dispatch in a window. Touches are in window pixels, origin top-left, as a
// platform reports them.
class TouchSink {
public:
    virtual ~TouchSink() = default;
    virtual void touch(eng::TouchPhase phase, const std::vector<eng::TouchInput>& touches) = 0;
};

} // namespace bot
