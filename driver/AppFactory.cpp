#include "driver/AppFactory.h"

#include "bot/AutoplayCommand.h"
#include "bot/WindowAutoplay.h"
#include "driver/Driver.h"
#include "driver/GameCommands.h"
#include "driver/GameDumpFields.h"
#include "game/GameApp.h"

namespace driver {

AppBoot AppFactory::boot()
{
    AppBoot boot;
    boot.createApplication = [] { return new GameApp(); };
    boot.extendDriver = [](Driver& driver) {
        GameCommands::registerAll(driver.commands());
        GameDumpFields::registerAll(driver.dumpFields());
        bot::AutoplayCommand::registerAll(driver.commands(), driver.dumpFields());
    };
    boot.makeAutoplayer = [](AppBoot::TouchDelivery delivery) {
        return bot::WindowAutoplay::create(std::move(delivery));
    };
    return boot;
}

} // namespace driver
