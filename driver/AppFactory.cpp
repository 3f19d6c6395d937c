#include "driver/AppFactory.h"

#include "app/GameApp.h"

namespace driver {

AppBoot AppFactory::boot()
{
    AppBoot boot;
    boot.createApplication = [] { return new GameApp(); };
    return boot;
}

} // namespace driver
