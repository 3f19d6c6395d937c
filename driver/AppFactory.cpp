/*
 * Assembles the hooks that create the game, extend the driver and make the window's autoplayer,
 * the first two sharing one heap copy of the settings.
 */
#include "driver/AppFactory.h"

#include "bot/WindowAutoplay.h"
#include "driver/AutoplayCommand.h"
#include "driver/Driver.h"
#include "driver/GameCommands.h"
#include "game/GameApp.h"
#include "inspect/GameDumpFields.h"

namespace driver {

AppBoot AppFactory::boot(const GameApp::Settings& settings)
{
    AppBoot boot;
    // Both hooks hold the same object, so a change made through it before createApplication runs
    // reaches the new GameApp.
    const auto launch = std::make_shared<GameApp::Settings>(settings);
    boot.createApplication = [launch] { return new GameApp(*launch); };
    boot.extendDriver = [launch](Driver& driver) {
        GameCommands::registerAll(driver.commands(), launch);
        driver.dumpFields().add(inspect::GameDumpFields::fields());
        driver::AutoplayCommand::registerAll(driver.commands(), driver.dumpFields());
    };
    boot.makeAutoplayer = [](AppBoot::TouchDelivery delivery) {
        return bot::WindowAutoplay::create(std::move(delivery));
    };
    return boot;
}

} // namespace driver
