#include "driver/AppFactory.h"

#include "driver/Driver.h"
#include "driver/GameCommands.h"
#include "driver/GameDumpFields.h"
#include "driver/demo/DemoApp.h"

namespace driver {

AppBoot AppFactory::boot()
{
    AppBoot boot;
    // The engine's demo scene stands in until the game's own start-up takes this line.
    boot.createApplication = [] { return new DemoApp(); };
    boot.extendDriver = [](Driver& driver) {
        GameCommands::registerAll(driver.commands());
        GameDumpFields::registerAll(driver.dumpFields());
    };
    return boot;
}

} // namespace driver
