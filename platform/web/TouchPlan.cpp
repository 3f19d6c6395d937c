/*
 * Lets the autoplayer choose a touch without playing it, and returns that touch as JSON text. The
 * autoplayer touches a Capture instead of the game; step() clears it, runs the autoplayer once and
 * translates what was caught from pixels to CSS units. When nothing was caught the answer is the
 * JSON null.
 */
#include "platform/web/TouchPlan.h"

#include "bot/Autoplayer.h"
#include "bot/TouchSink.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace web {
namespace {

// A few frames between moves: the test waits for each event's frame anyway.
constexpr int kThinkFrames = 3;

const char* phaseName(eng::TouchPhase phase)
{
    switch (phase) {
    case eng::TouchPhase::Began: return "began";
    case eng::TouchPhase::Moved: return "moved";
    case eng::TouchPhase::Ended: return "ended";
    case eng::TouchPhase::Cancelled: return "cancelled";
    }
    return "cancelled";
}

} // namespace

class TouchPlan::Capture : public bot::TouchSink {
public:
    struct Event {
        eng::TouchPhase phase;
        std::vector<eng::TouchInput> touches;
    };
    void touch(eng::TouchPhase phase, const std::vector<eng::TouchInput>& touches) override
    {
        // A later touch in the same step replaces the earlier one.
        last = Event{phase, touches};
    }
    std::optional<Event> last;
};

TouchPlan::TouchPlan()
    : mCapture(std::make_unique<Capture>()), mAutoplayer(std::make_unique<bot::Autoplayer>(*mCapture, kThinkFrames))
{
    mAutoplayer->setNavigatesMenus(false);
}

// Defined here, where Capture is complete, as deleting it through its unique_ptr requires.
TouchPlan::~TouchPlan() = default;

std::string TouchPlan::step(const ViewFacts& view)
{
    // Otherwise a step without a touch would report the previous one again.
    mCapture->last.reset();
    mAutoplayer->step();
    if (!mCapture->last || view.pixelWidth <= 0 || view.pixelHeight <= 0)
        return "null";
    nlohmann::json touches = nlohmann::json::array();
    // With 1920 pixels across 960 CSS units, x 500 becomes 250.
    for (const eng::TouchInput& touch : mCapture->last->touches)
        touches.push_back({{"id", touch.id},
                           {"x", touch.viewLocation.x * view.cssWidth / view.pixelWidth},
                           {"y", touch.viewLocation.y * view.cssHeight / view.pixelHeight}});
    return nlohmann::json{{"phase", phaseName(mCapture->last->phase)}, {"touches", touches}}.dump();
}

} // namespace web
