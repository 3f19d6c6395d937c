#include "driver/AppFactory.h"

#include "driver/demo/DemoApp.h"

namespace driver {

AppBoot AppFactory::boot()
{
    AppBoot boot;
    // The engine's demo scene stands in until the game's own start-up takes this line.
    boot.createApplication = [] { return new DemoApp(); };
    return boot;
}

} // namespace driver
