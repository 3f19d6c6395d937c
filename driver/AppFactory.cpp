#include "driver/AppFactory.h"

#include "bot/WindowAutoplay.h"
#include "driver/AutoplayCommand.h"
#include "driver/Driver.h"
#include "driver/GameCommands.h"
#include "game/GameApp.h"
#include "inspect/GameDumpFields.h"

namespace driver {

AppBoot AppFactory::boot()
{
    AppBoot boot;
    boot.createApplication = [] { return new GameApp(); };
    boot.extendDriver = [](Driver& driver) {
        GameCommands::registerAll(driver.commands());
        driver.dumpFields().add(inspect::GameDumpFields::fields());
        driver::AutoplayCommand::registerAll(driver.commands(), driver.dumpFields());
    };
    boot.makeAutoplayer = [](AppBoot::TouchDelivery delivery) {
        return bot::WindowAutoplay::create(std::move(delivery));
    };
    return boot;
}

} // namespace driver
