#pragma once

#include "engine/base/Geometry.h"
#include "menus/MenuBackground.h"

#include <string>

namespace eng {
class Menu;
class MenuItem;
class Scene;
} // namespace eng

// The screen after a game: the level's name, ten rows of statistics of that game and of all
// games (a snapshot taken when the screen is built), and "PLAY AGAIN", "MAIN MENU" and, when the
// game unlocked it, "NEXT BOARD".
class GameSummary : public MenuBackground {
public:
    // Replaces the running scene (the finished game) with a new summary through the fade.
    static void showGameSummary();
    static eng::Scene* createMenuNode();

    // Seconds as the summary shows them, rounded up to a whole second: "0:05", "1:2:05",
    // "1 day 0:0:00", "2 days 1:1:01". Minutes are never padded, seconds always to two digits.
    static std::string formatDuration(float seconds);

    GameSummary();
    bool init() override;

    // None of the three plays the click: the game that follows, or the menu, makes its own sound.
    virtual void menuPlayAgainCallback(eng::MenuItem* sender);
    virtual void menuBackCallback(eng::MenuItem* sender);
    virtual void menuNextLevelCallback(eng::MenuItem* sender);

    // From the keyboard: Escape (and the back key) leads to the main menu, Return plays again
    // unless the arrows have put the focus on another button.
    void onKeyBack() override;
    bool onKeySelect() override;

    eng::Size mWinSize;

private:
    bool addButtons(bool nextBoard);
    bool addStatistics(bool highScore, bool nextBoard);
    void placeColumns(eng::Menu* table) const;
};
