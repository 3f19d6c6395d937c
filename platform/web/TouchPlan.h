#pragma once

// TouchPlan: the autoplayer's next touch, handed to the page instead of to the game, so a browser
// test sends it as a real touch event and the game receives it the way a phone delivers a
// finger (window.tessarixAutoplayStep()).
// Implements: one autoplayer step per call (at most one touch event), in CSS pixels of the canvas,
// as JSON {phase: "began"|"moved"|"ended"|"cancelled", touches: [{id, x, y}]} or null.
// Does not implement: playing by itself; menus (the test taps those).
// Depends on: bot::Autoplayer, the host's view facts.

#include "platform/web/WebDump.h"

#include <memory>
#include <string>

namespace bot {
class Autoplayer;
}

namespace web {

class TouchPlan {
public:
    TouchPlan();
    ~TouchPlan();
    std::string step(const ViewFacts& view);

private:
    class Capture;
    std::unique_ptr<Capture> mCapture;
    std::unique_ptr<bot::Autoplayer> mAutoplayer;
};

} // namespace web
