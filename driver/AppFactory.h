#pragma once

#include "driver/AppBoot.h"

namespace driver {

// The one place that says which application the desktop shell and the headless driver run.
class AppFactory {
public:
    static AppBoot boot();
};

} // namespace driver
