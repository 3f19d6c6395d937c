/*
 * Builds the main menu and turns each choice into game settings and a change of screen. The mode
 * handlers write the game type and time into the shared GameContainer before opening the next
 * menu, so the choice travels through that object and not through arguments. The music and effects
 * handlers stay on this screen: they flip a switch in GameContainer and then rewrite their own
 * label from its new value. init must have succeeded before these two run, as they use the label
 * pointers it stores.
 */
#include "menus/MenuMain.h"

#include "app/GameContainer.h"
#include "app/ResourcePath.h"
#include "engine/director/Director.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemLabel.h"
#include "menus/MenuCells.h"
#include "menus/MenuSelectLevels.h"
#include "menus/MenuTimeAttack.h"
#include "menus/MenuTutorial.h"
#include "menus/ScreenChange.h"
#include "model/RulesTuning.h"

namespace {

// The caption names the current state, not what a press would do.
const char* musicText(bool on)
{
    return on ? "MUSIC ON" : "MUSIC OFF";
}

const char* effectsText(bool on)
{
    return on ? "EFFECTS ON" : "EFFECTS OFF";
}

} // namespace

void MenuMain::showMenu()
{
    ScreenChange::replaceWith(createMenuNode());
}

eng::Scene* MenuMain::createMenuNode()
{
    return ScreenChange::sceneWith<MenuMain>();
}

bool MenuMain::init()
{
    // The background goes in before the menu is added, which keeps the picture behind the items.
    if (!MenuBackground::init() || !setupBackground())
        return false;
    GameContainer* game = GameContainer::singleton();
    const char* font = ResourcePath::get()->fontMedium;
    // Ties each label to a member function of this screen, so its handler runs on this object.
    const auto item = [this, font](const char* text, void (MenuMain::*handler)(eng::MenuItem*)) {
        return MenuCells::labelItem(text, font, eng::MenuItem::bind(this, handler));
    };
    eng::MenuItemLabel* timeAttack = item("TIME ATTACK MODE", &MenuMain::menuTimeAttackModeCallback);
    eng::MenuItemLabel* zen = item("ZEN MODE", &MenuMain::menuZenModeCallback);
    eng::MenuItemLabel* hunger = item("HUNGER MODE", &MenuMain::menuHungerModeCallback);
    eng::MenuItemLabel* tutorial = item("HOW TO PLAY", &MenuMain::menuTutorialCallback);
    mMusicItem = item(musicText(game->musicOn), &MenuMain::menuMusicCallback);
    mEffectsItem = item(effectsText(game->effectsOn), &MenuMain::menuEffectsCallback);
    // One missing item fails the whole screen. Past this check both switch labels are non-null,
    // which their handlers rely on without testing.
    if (!timeAttack || !zen || !hunger || !tutorial || !mMusicItem || !mEffectsItem)
        return false;

    eng::Menu* menu = eng::Menu::create({timeAttack, zen, hunger, tutorial, mMusicItem, mEffectsItem});
    if (!menu)
        return false;
    menu->alignItemsVertically();
    addChild(menu);
    setKeypadEnabled(true);
    return true;
}

void MenuMain::menuTimeAttackModeCallback(eng::MenuItem*)
{
    GameContainer* game = GameContainer::singleton();
    game->playMenuClickEffect();
    game->gameType = GameContainer::GAME_TYPE_TIME_ATTACK;
    // Clears a time left by an earlier choice, such as the hunger mode's starting seconds.
    game->gameTime = 0.0f;
    MenuTimeAttack::showMenu();
}

void MenuMain::menuZenModeCallback(eng::MenuItem*)
{
    GameContainer* game = GameContainer::singleton();
    game->playMenuClickEffect();
    game->gameType = GameContainer::GAME_TYPE_ZEN;
    game->gameTime = 0.0f;
    MenuSelectLevels::showMenu();
}

void MenuMain::menuHungerModeCallback(eng::MenuItem*)
{
    GameContainer* game = GameContainer::singleton();
    game->playMenuClickEffect();
    game->gameType = GameContainer::GAME_TYPE_HUNGER;
    // Unlike the other two modes, hunger starts with time on the clock, so its value is set here
    // before a level is picked.
    game->gameTime = RulesTuning::kHungerStartSeconds;
    MenuSelectLevels::showMenu();
}

void MenuMain::menuTutorialCallback(eng::MenuItem*)
{
    GameContainer::singleton()->playMenuClickEffect();
    MenuTutorial::showMenu(false);
}

void MenuMain::menuMusicCallback(eng::MenuItem*)
{
    GameContainer* game = GameContainer::singleton();
    game->switchMusic();
    // The text is read back from the flag after the switch, so the label follows the stored
    // setting.
    mMusicItem->setString(musicText(game->musicOn));
    game->playMenuClickEffect();
}

void MenuMain::menuEffectsCallback(eng::MenuItem*)
{
    GameContainer* game = GameContainer::singleton();
    game->switchEffects();
    mEffectsItem->setString(effectsText(game->effectsOn));
    // After the switch, so turning effects off is silent and turning them on clicks.
    game->playMenuClickEffect();
}

void MenuMain::menuQuitCallback(eng::MenuItem*)
{
    GameContainer::singleton()->playMenuClickEffect();
    eng::Director::shared().end();
}

void MenuMain::onKeyBack()
{
    // The back key shares the quit path, click included. A null sender is fine because the handler
    // ignores its argument.
    menuQuitCallback(nullptr);
}

// The menu key only clicks; the screen and the settings stay as they are.
void MenuMain::onKeyMenu()
{
    GameContainer::singleton()->playMenuClickEffect();
}
