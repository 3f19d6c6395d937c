#pragma once

#include "menus/MenuBackground.h"

namespace eng {
class MenuItem;
class MenuItemLabel;
class Scene;
} // namespace eng

// The main menu: the three game modes, the tutorial and the music and sound-effect switches.
// Every way back through the menus ends here; its back key ends the program.
class MenuMain : public MenuBackground {
public:
    // Replaces the running scene with a new main menu through the fade.
    static void showMenu();
    static eng::Scene* createMenuNode();

    bool init() override;

    virtual void menuTimeAttackModeCallback(eng::MenuItem* sender);
    virtual void menuZenModeCallback(eng::MenuItem* sender);
    virtual void menuHungerModeCallback(eng::MenuItem* sender);
    virtual void menuTutorialCallback(eng::MenuItem* sender);
    virtual void menuMusicCallback(eng::MenuItem* sender);
    virtual void menuEffectsCallback(eng::MenuItem* sender);
    virtual void menuQuitCallback(eng::MenuItem* sender);
    void onKeyBack() override;
    void onKeyMenu() override;

    // The two switch items, whose texts follow the switches; children of the menu.
    eng::MenuItemLabel* mMusicItem = nullptr;
    eng::MenuItemLabel* mEffectsItem = nullptr;
};
