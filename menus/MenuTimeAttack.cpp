#include "menus/MenuTimeAttack.h"

#include "app/GameContainer.h"
#include "app/ResourcePath.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemLabel.h"
#include "levels/TimeContainer.h"
#include "menus/MenuCells.h"
#include "menus/MenuMain.h"
#include "menus/MenuSelectLevels.h"
#include "menus/ScreenChange.h"

#include <vector>

namespace {
// The menu offers the first three durations of the catalogue, in its order.
constexpr std::size_t kOfferedDurations = 3;
} // namespace

void MenuTimeAttack::showMenu()
{
    ScreenChange::replaceWith(createMenuNode());
}

eng::Scene* MenuTimeAttack::createMenuNode()
{
    return ScreenChange::sceneWith<MenuTimeAttack>();
}

bool MenuTimeAttack::init()
{
    if (!MenuBackground::init() || !setupBackground())
        return false;
    const std::vector<TTimeDefinition*>& definitions = TimeContainer::singleton()->mDefinitions;
    std::vector<eng::MenuItem*> items;
    for (std::size_t i = 0; i < kOfferedDurations && i < definitions.size(); ++i) {
        eng::MenuItemLabel* item =
            MenuCells::labelItem(definitions[i]->mLabel, ResourcePath::get()->fontMedium,
                                 eng::MenuItem::bind(this, &MenuTimeAttack::menuTimeModeCallback));
        if (!item)
            return false;
        item->setUserData(definitions[i]);
        items.push_back(item);
    }
    eng::Menu* menu = eng::Menu::createWithArray(items);
    if (!menu)
        return false;
    menu->alignItemsVertically();
    addChild(menu);

    eng::Menu* back = MenuCells::backButton(eng::MenuItem::bind(this, &MenuTimeAttack::menuBackCallback));
    if (!back)
        return false;
    addChild(back);
    setKeypadEnabled(true);
    return true;
}

void MenuTimeAttack::menuTimeModeCallback(eng::MenuItem* sender)
{
    GameContainer* game = GameContainer::singleton();
    game->playMenuClickEffect();
    const auto* definition = sender ? static_cast<const TTimeDefinition*>(sender->userData()) : nullptr;
    // Without a definition the screen stays and gameTime keeps its old value; only the click has
    // sounded.
    if (!definition)
        return;
    // The level table casts this back to int, so whole seconds such as 240 come back unchanged.
    game->gameTime = static_cast<float>(definition->mSeconds);
    MenuSelectLevels::showMenu();
}

void MenuTimeAttack::menuBackCallback(eng::MenuItem*)
{
    GameContainer::singleton()->playMenuClickEffect();
    MenuMain::showMenu();
}

void MenuTimeAttack::onKeyBack()
{
    GameContainer::singleton()->playMenuClickEffect();
    menuBackCallback(nullptr);
}

void MenuTimeAttack::onKeyMenu()
{
    GameContainer::singleton()->playMenuClickEffect();
}
