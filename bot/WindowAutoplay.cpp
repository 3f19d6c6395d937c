/*
 * Wraps a touch callback in a step function that advances one autoplayer per call, the adapter and
 * the player staying alive as long as a copy of that function does.
 */
#include "bot/WindowAutoplay.h"

#include "bot/Autoplayer.h"
#include "bot/TouchSink.h"

#include <memory>

namespace bot {

namespace {

class DeliveredFingers : public TouchSink {
public:
    explicit DeliveredFingers(WindowAutoplay::TouchDelivery delivery) : mDelivery(std::move(delivery)) {}
    void touch(eng::TouchPhase phase, const std::vector<eng::TouchInput>& touches) override
    {
        mDelivery(phase, touches);
    }

private:
    WindowAutoplay::TouchDelivery mDelivery;
};

// The fingers and the player, kept together by the step that drives them.
struct WindowPlayer {
    explicit WindowPlayer(WindowAutoplay::TouchDelivery delivery) : fingers(std::move(delivery)) {}
    // Declared before the player, which is built from it: members are constructed in this order
    // and destroyed in reverse.
    DeliveredFingers fingers;
    Autoplayer player{fingers};
};

} // namespace

std::function<void()> WindowAutoplay::create(TouchDelivery delivery)
{
    auto window = std::make_shared<WindowPlayer>(std::move(delivery));
    return [window] { window->player.step(); };
}

} // namespace bot
