#pragma once

#include "menus/MenuBackground.h"

namespace eng {
class MenuItem;
class Scene;
} // namespace eng

// The duration choice of time attack: 4, 6 or 8 minutes, then the level selection.
class MenuTimeAttack : public MenuBackground {
public:
    static void showMenu();
    static eng::Scene* createMenuNode();

    bool init() override;

    // The sender carries its TTimeDefinition as user data.
    virtual void menuTimeModeCallback(eng::MenuItem* sender);
    virtual void menuBackCallback(eng::MenuItem* sender);
    void onKeyBack() override;
    void onKeyMenu() override;
};
