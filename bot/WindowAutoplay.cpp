#include "bot/WindowAutoplay.h"

#include "bot/Autoplayer.h"
#include "bot/TouchSink.h"
#include "engine/director/Director.h"

#include <memory>

namespace bot {

namespace {

class DirectorFingers : public TouchSink {
public:
    void touch(eng::TouchPhase phase, const std::vector<eng::TouchInput>& touches) override {
        eng::Director::shared().handleTouches(phase, touches);
    }
};

// The fingers and the player, kept together by the timer that steps them.
struct WindowPlayer {
    DirectorFingers fingers;
    Autoplayer player{fingers};
};

} // namespace

void WindowAutoplay::start() {
    auto window = std::make_shared<WindowPlayer>();
    eng::Director::shared().scheduler().schedule([window](float) { window->player.step(); }, window.get(),
                                                 "autoplay", 0.0f);
}

} // namespace bot
