/*
 * Fixes, during compilation, how the menu screens are opened, which callbacks they offer and which
 * fields they expose. Each screen has a static showMenu or showGameSummary that yields nothing and
 * a static createMenuNode that yields a scene, and the callbacks are checked on an object of the
 * screen. No menu is built and no callback runs, as each expression is only examined for its type.
 */
#include "Names.h"

#include "menus/ColumnMenu.h"
#include "menus/GameSummary.h"
#include "menus/MenuBackground.h"
#include "menus/MenuMain.h"
#include "menus/MenuSelectLevels.h"
#include "menus/MenuTimeAttack.h"
#include "menus/MenuTutorial.h"
#include "menus/SplashScene.h"

#include <gtest/gtest.h>

static_assert(std::is_base_of_v<eng::Layer, SplashScene>);
NAMED_CALL(obj<SplashScene>().precacheCallback(obj<eng::Node*>()), void);

static_assert(std::is_base_of_v<eng::Layer, MenuBackground>);
NAMED_CALL(obj<MenuBackground>().setupBackground(), bool);
NAMED_CALL(obj<MenuBackground>().createBackgroundSprite(), bool);

static_assert(std::is_base_of_v<eng::Menu, ColumnMenu>);
// Must yield a ColumnMenu* and not its base eng::Menu*, so that alignItemsInColumnsX can be called
// on the result without a cast.
NAMED_CALL(ColumnMenu::menuWithItems(nullptr, nullptr), ColumnMenu*);
NAMED_CALL(obj<ColumnMenu>().alignItemsInColumnsX(4, obj<int*>()), void);

// Every screen derives from the menu background and is shown through its static pattern.
static_assert(std::is_base_of_v<MenuBackground, MenuMain> && std::is_base_of_v<MenuBackground, MenuSelectLevels> &&
              std::is_base_of_v<MenuBackground, MenuTimeAttack> && std::is_base_of_v<MenuBackground, MenuTutorial> &&
              std::is_base_of_v<MenuBackground, GameSummary>);
NAMED_CALL(MenuMain::showMenu(), void);
NAMED_CALL(MenuMain::createMenuNode(), eng::Scene*);
NAMED_CALL(MenuSelectLevels::showMenu(), void);
NAMED_CALL(MenuSelectLevels::createMenuNode(), eng::Scene*);
NAMED_CALL(MenuTimeAttack::showMenu(), void);
NAMED_CALL(MenuTimeAttack::createMenuNode(), eng::Scene*);
// The tutorial is the one screen here whose two static functions are given a bool; the calls above
// and below pass nothing. Both true and false appear only as sample arguments, since the value
// does not affect the type.
NAMED_CALL(MenuTutorial::showMenu(false), void);
NAMED_CALL(MenuTutorial::createMenuNode(true), eng::Scene*);
NAMED_CALL(GameSummary::showGameSummary(), void);
NAMED_CALL(GameSummary::createMenuNode(), eng::Scene*);

NAMED_FIELD(MenuMain, mMusicItem, eng::MenuItemLabel*);
NAMED_FIELD(MenuMain, mEffectsItem, eng::MenuItemLabel*);
// A null argument is enough to check the signature: the parameter must accept nullptr, so a change
// to a reference or a number fails to compile.
NAMED_CALL(obj<MenuMain>().menuTimeAttackModeCallback(nullptr), void);
NAMED_CALL(obj<MenuMain>().menuZenModeCallback(nullptr), void);
NAMED_CALL(obj<MenuMain>().menuHungerModeCallback(nullptr), void);
NAMED_CALL(obj<MenuMain>().menuTutorialCallback(nullptr), void);
NAMED_CALL(obj<MenuMain>().menuMusicCallback(nullptr), void);
NAMED_CALL(obj<MenuMain>().menuEffectsCallback(nullptr), void);
NAMED_CALL(obj<MenuMain>().menuQuitCallback(nullptr), void);

NAMED_FIELD(MenuSelectLevels, mLastTouch, eng::Point);
// Typed as ColumnMenu*, so code using this field can reach the column layout without casting from
// eng::Menu.
NAMED_FIELD(MenuSelectLevels, mLevelsMenu, ColumnMenu*);
NAMED_FIELD(MenuSelectLevels, mScrollHint, eng::MenuItem*);
NAMED_FIELD(MenuSelectLevels, mRowHeight, float);
NAMED_FIELD(MenuSelectLevels, mRowCount, int);
NAMED_FIELD(MenuSelectLevels, mScrollEnabled, bool);
NAMED_FIELD(MenuSelectLevels, mHintVisible, bool);
NAMED_CALL(obj<MenuSelectLevels>().initMenu(), bool);
NAMED_CALL(obj<MenuSelectLevels>().menuLevelCallback(nullptr), void);
NAMED_CALL(obj<MenuSelectLevels>().menuBackCallback(nullptr), void);

NAMED_CALL(obj<MenuTimeAttack>().menuTimeModeCallback(nullptr), void);
NAMED_CALL(obj<MenuTimeAttack>().menuBackCallback(nullptr), void);

NAMED_FIELD(MenuTutorial, mWinSize, eng::Size);
NAMED_FIELD(MenuTutorial, mPageCount, int);
NAMED_FIELD(MenuTutorial, mColorLayer, eng::LayerColor*);
NAMED_FIELD(MenuTutorial, mPagesNode, eng::Node*);
NAMED_FIELD(MenuTutorial, mBulletsNode, eng::Node*);
NAMED_FIELD(MenuTutorial, mLastTouch, eng::Point);
NAMED_FIELD(MenuTutorial, mAutoMoving, bool);
NAMED_FIELD(MenuTutorial, mCurrentPage, int);
NAMED_FIELD(MenuTutorial, mFromGame, bool);
// Indexing yields an lvalue, so decltype adds a reference: an array of const char* gives const
// char*&. The & also shows that the element can be assigned; an array of const pointers would
// fail. mBullets below follows the same rule.
NAMED_CALL(obj<MenuTutorial>().mPages[0], const char*&);
NAMED_CALL(obj<MenuTutorial>().mBullets[0], eng::Sprite*&);
NAMED_CALL(obj<MenuTutorial>().scrollBy(10.0f), void);
NAMED_CALL(obj<MenuTutorial>().updateBullet(), void);
NAMED_CALL(obj<MenuTutorial>().autoScroll(), void);
// The argument is an eng::Node*, not the null pointer of the menu callbacks, so the parameter must
// accept that pointer type.
NAMED_CALL(obj<MenuTutorial>().automoveCompletedCallback(obj<eng::Node*>()), void);
NAMED_CALL(obj<MenuTutorial>().menuBackCallback(nullptr), void);

NAMED_FIELD(GameSummary, mWinSize, eng::Size);
NAMED_CALL(obj<GameSummary>().menuPlayAgainCallback(nullptr), void);
NAMED_CALL(obj<GameSummary>().menuBackCallback(nullptr), void);
NAMED_CALL(obj<GameSummary>().menuNextLevelCallback(nullptr), void);
