#pragma once

#include "bot/TouchSink.h"
#include "driver/Driver.h"

namespace driver {

// The autoplayer's fingers in a headless run: the driver's touch path, as a script's touches.
class DriverFingers : public bot::TouchSink {
public:
    explicit DriverFingers(Driver& driver) : mDriver(driver) {}
    void touch(eng::TouchPhase phase, const std::vector<eng::TouchInput>& touches) override
    {
        mDriver.touch(phase, touches);
    }

private:
    Driver& mDriver;
};

} // namespace driver
