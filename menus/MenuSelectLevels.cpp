#include "menus/MenuSelectLevels.h"

#include "app/GameContainer.h"
#include "app/ResourcePath.h"
#include "engine/actions/CallFuncActions.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemLabel.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/nodes/LabelBitmap.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/Touch.h"
#include "levels/LevelsContainer.h"
#include "menus/ColumnMenu.h"
#include "menus/MenuCells.h"
#include "menus/MenuMain.h"
#include "menus/MenuTimeAttack.h"
#include "menus/ScreenChange.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

const eng::RgbColor kGrey(128, 128, 128);

std::string number(int value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

// One of a level row's three text cells: tapping it starts the level.
eng::MenuItemLabel* levelCell(const std::string& text, MenuSelectLevels* target)
{
    eng::MenuItemLabel* item = MenuCells::labelItem(text, ResourcePath::get()->fontMedium,
                                                    eng::MenuItem::bind(target, &MenuSelectLevels::menuLevelCallback));
    if (item) {
        item->setColor(eng::RgbColor::white());
        item->setDisabledColor(kGrey);
    }
    return item;
}

// The padlock cell: open and white when unlocked, closed and grey when locked.
eng::MenuItemSprite* padlockCell(bool unlocked, MenuSelectLevels* target)
{
    const ResourcePath* set = ResourcePath::get();
    const char* picture = unlocked ? set->padlockOpen : set->padlockClose;
    eng::Sprite* looks[3] = {eng::Sprite::create(picture), eng::Sprite::create(picture), eng::Sprite::create(picture)};
    for (eng::Sprite* look : looks) {
        if (!look)
            return nullptr;
        look->setColor(unlocked ? eng::RgbColor::white() : kGrey);
    }
    eng::MenuItemSprite* item =
        eng::MenuItemSprite::create(looks[0], looks[1], looks[2],
                                    eng::MenuItem::bind(target, &MenuSelectLevels::menuLevelCallback));
    // Pressed, hovered or focused, the padlock swells about its middle as the row's words do: the
    // same picture would not show the keyboard's focus at all.
    if (item) {
        const float k = eng::MenuItemLabel::kSelectedScale;
        const eng::Size& size = looks[1]->contentSize();
        looks[1]->setScale(k);
        looks[1]->setPosition(eng::Point((1.0f - k) * size.width / 2, (1.0f - k) * size.height / 2));
    }
    return item;
}

} // namespace

void MenuSelectLevels::showMenu()
{
    ScreenChange::replaceWith(createMenuNode());
}

eng::Scene* MenuSelectLevels::createMenuNode()
{
    return ScreenChange::sceneWith<MenuSelectLevels>();
}

bool MenuSelectLevels::init()
{
    if (!MenuBackground::init() || !setupBackground() || !initMenu())
        return false;
    setKeypadEnabled(true);
    return true;
}

float MenuSelectLevels::tableHeight() const
{
    // For 10 levels mRowCount is 13, so rows 40 high give 14 * 40 = 560. The scroll decision and
    // both drag limits rest on this value.
    return static_cast<float>(mRowCount + 1) * mRowHeight;
}

// The laid-out rows are taller than the row count alone says (each row adds its gap), so the
// limits come from where the rows really are: at the start the title keeps a margin from the top
// edge, at the other end the last row keeps clear of the back button.
float MenuSelectLevels::lowestTableY() const
{
    // The layer is as large as the window it was built for (which a size change leaves behind).
    return contentSize().height - mTopMargin - mRowsAbove;
}

float MenuSelectLevels::highestTableY() const
{
    return std::max(lowestTableY(), mBottomMargin + mRowsBelow);
}

void MenuSelectLevels::measureLaidOutRows(float backButtonHeight)
{
    mRowsAbove = mRowsBelow = 0.0f;
    for (eng::Node* child : mLevelsMenu->children()) {
        const float half = child->contentSize().height / 2;
        mRowsAbove = std::max(mRowsAbove, child->position().y + half);
        mRowsBelow = std::max(mRowsBelow, -(child->position().y - half));
    }
    mTopMargin = mRowHeight / 4;
    mBottomMargin = backButtonHeight * 1.2f;
}

bool MenuSelectLevels::levelRowsHidden() const
{
    const std::vector<eng::Node*>& cells = mLevelsMenu->children();
    // The cells before the last line: the last one is the unlock line.
    if (cells.size() < 2)
        return false;
    float lowest = 0.0f;
    for (std::size_t i = 0; i + 1 < cells.size(); ++i)
        lowest = std::min(lowest, cells[i]->position().y - cells[i]->contentSize().height / 2);
    return lowestTableY() + lowest < mBottomMargin;
}

void MenuSelectLevels::takeOverFrom(const MenuBackground& previous)
{
    const auto* old = dynamic_cast<const MenuSelectLevels*>(&previous);
    if (!old || !old->mLevelsMenu || !mScrollEnabled)
        return;
    const float oldRange = old->highestTableY() - old->lowestTableY();
    const float along = oldRange > 0 ? (old->mLevelsMenu->position().y - old->lowestTableY()) / oldRange : 0.0f;
    const float y = lowestTableY() + std::clamp(along, 0.0f, 1.0f) * (highestTableY() - lowestTableY());
    mLevelsMenu->setPosition(mLevelsMenu->position().x, y);
    // A hint the player has dragged past stays gone.
    if (mHintVisible && !old->mHintVisible) {
        mHintVisible = false;
        mScrollHint->setOpacity(0);
    }
}

void MenuSelectLevels::placeScrollHint()
{
    const std::vector<eng::Node*>& cells = mLevelsMenu->children();
    if (cells.size() < 3 || !mScrollHint)
        return;
    const eng::Node* title = cells[0];
    const float halfWidth = eng::Director::shared().winSize().width / 2;
    const float gap = mRowHeight / 2;
    const float from = title->position().x + title->contentSize().width / 2 + gap;
    const float room = halfWidth - gap / 2 - from;
    const float width = mScrollHint->contentSize().width;
    if (width > room && room > 0)
        mScrollHint->setScale(room / width);
    mScrollHint->setPosition(from + width * mScrollHint->scale() / 2, title->position().y);
}

bool MenuSelectLevels::initMenu()
{
    const eng::Size win = eng::Director::shared().winSize();
    const ResourcePath* set = ResourcePath::get();
    GameContainer* game = GameContainer::singleton();
    const std::vector<LevelsLoader*>& levels = LevelsContainer::singleton()->mLevels;

    mLevelsMenu = ColumnMenu::menuWithItems(nullptr);
    if (!mLevelsMenu)
        return false;
    const int n = static_cast<int>(levels.size());
    mRowCount = n + 3;

    eng::MenuItemLabel* measure = MenuCells::caption("CHOOSE A LEVEL", set->fontMedium);
    if (!measure)
        return false;
    mRowHeight = measure->contentSize().height;
    const float T = tableHeight();

    // Whether the table scrolls is known once its rows are laid out; the hint becomes a blank
    // cell if not.
    mScrollHint = MenuCells::caption("SCROLL DOWN FOR MORE LEVELS", set->fontSmall);

    const int seconds = static_cast<int>(game->gameTime);
    const bool timeAttack = game->gameType == GameContainer::GAME_TYPE_TIME_ATTACK;
    // Time attack's first level is always open: it is where every unlock starts.
    const auto isUnlocked = [&](LevelsLoader* level) {
        return (timeAttack && level == levels.front()) || game->isLevelUnlocked(level, game->gameType);
    };
    mUnlockRule = timeAttack ? "UNLOCK BY COVERING AT LEAST 50% OF THE LEVEL"
                             : "UNLOCK BY COVERING AT LEAST 50% OF THE LEVEL IN TIME ATTACK";
    // With nothing to play the reason comes first, above the rows, where it is seen at once.
    mAllLocked = std::none_of(levels.begin(), levels.end(), isUnlocked);
    const char* medium = set->fontMedium;
    if (!MenuCells::addItems(mLevelsMenu, {MenuCells::caption("CHOOSE A LEVEL", medium), MenuCells::blank(medium),
                                           mScrollHint, MenuCells::blank(medium)}))
        return false;
    if (mAllLocked && !MenuCells::addItems(mLevelsMenu, {MenuCells::caption(mUnlockRule, set->fontSmall)}))
        return false;
    if (!MenuCells::addItems(mLevelsMenu,
                             {MenuCells::blank(medium), MenuCells::blank(medium), MenuCells::caption("SCORE", medium),
                              MenuCells::caption("COVERAGE", medium)}))
        return false;

    for (LevelsLoader* level : levels) {
        const bool unlocked = isUnlocked(level);
        int score = 0;
        int coverage = 0;
        game->getLevelScore(level, seconds, game->gameType, score, coverage);
        eng::MenuItem* cells[4] = {padlockCell(unlocked, this), levelCell(level->mName, this),
                                   levelCell(number(score), this), levelCell(number(coverage), this)};
        for (eng::MenuItem* cell : cells) {
            if (!cell)
                return false;
            cell->setUserData(level);
            cell->setEnabled(unlocked);
            // The keys reach a locked row too, and Return on it says why, as a tap does.
            if (!unlocked)
                cell->setRefusal([this](eng::MenuItem*) { showLockedMessage(); });
        }
        MenuCells::addItems(mLevelsMenu, {cells[0], cells[1], cells[2], cells[3]});
    }
    if (!MenuCells::addItems(mLevelsMenu, {MenuCells::caption(mUnlockRule, set->fontSmall)}))
        return false;

    // After the title: the reason when every level is locked, the header, one row per level, the
    // last row; the list ends with 0.
    std::vector<int> rowCounts;
    if (mAllLocked)
        rowCounts.push_back(1);
    rowCounts.insert(rowCounts.end(), static_cast<std::size_t>(n + 1), 4);
    rowCounts.push_back(1);
    rowCounts.push_back(0);
    mLevelsMenu->setContentSize(eng::Size(win.width, T));
    mLevelsMenu->alignItemsInColumnsX(4, rowCounts.data());

    eng::Menu* back = MenuCells::backButton(eng::MenuItem::bind(this, &MenuSelectLevels::menuBackCallback));
    if (!back)
        return false;
    measureLaidOutRows(back->children().empty() ? 0.0f : back->children().front()->contentSize().height);
    mScrollEnabled = highestTableY() > lowestTableY();
    mHintVisible = mScrollEnabled && levelRowsHidden();
    if (mHintVisible)
        placeScrollHint();
    else if (auto* hint = dynamic_cast<eng::MenuItemLabel*>(mScrollHint))
        hint->setString(" ");
    mLevelsMenu->setPosition(win.width / 2, lowestTableY());
    addChild(mLevelsMenu);
    addChild(back);
    setTouchEnabled(true);
    return true;
}

void MenuSelectLevels::onTouchesBegan(const std::vector<eng::Touch*>& touches)
{
    if (touches.empty())
        return;
    mTapStart = touches.front()->location();
    mTapMoved = false;
    if (mScrollEnabled)
        mLastTouch = mTapStart;
}

void MenuSelectLevels::onTouchesEnded(const std::vector<eng::Touch*>& touches)
{
    // A tap (not a drag) on a locked row says why it does not open.
    if (touches.empty() || mTapMoved)
        return;
    const eng::Point at = touches.front()->location();
    for (eng::Node* child : mLevelsMenu->children()) {
        auto* cell = dynamic_cast<eng::MenuItem*>(child);
        if (!cell || cell->isEnabled() || !cell->userData() || !cell->isVisible())
            continue;
        // The row's whole width counts, so the gaps between its cells refuse too.
        const eng::Point local = cell->convertToNodeSpace(at);
        if (local.y >= 0 && local.y <= cell->contentSize().height) {
            showLockedMessage();
            return;
        }
    }
}

void MenuSelectLevels::showLockedMessage()
{
    GameContainer* game = GameContainer::singleton();
    if (game->effectsOn)
        eng::AudioEngine::shared().playEffect(eng::FileUtils::shared().fullPathForFilename(
                                                  ResourcePath::get()->soundInvalidTile),
                                              false);
    if (!mLockedMessage) {
        // The words on a dark band across the window, so they read over the rows.
        const eng::Size win = eng::Director::shared().winSize();
        eng::LabelBitmap* text = eng::LabelBitmap::create(mUnlockRule, ResourcePath::get()->fontSmall);
        if (!text)
            return;
        const float width = text->contentSize().width;
        if (width > kMessageWidthShare * win.width)
            text->setScale(kMessageWidthShare * win.width / width);
        const float bandHeight = text->contentSize().height * text->scale() * 2;
        mLockedMessage = eng::LayerColor::create(eng::RgbaColor(0, 0, 0, kMessageBandAlpha), win.width, bandHeight);
        if (!mLockedMessage)
            return;
        mLockedMessage->setPosition(0, (win.height - bandHeight) / 2);
        text->setPosition(win.width / 2, bandHeight / 2);
        mLockedMessage->addChild(text);
        addChild(mLockedMessage, kMessageZ);
    }
    const auto fades = [](std::uint8_t opacity) {
        return std::vector<eng::FiniteTimeAction*>{eng::FadeTo::create(0.15f, opacity),
                                                   eng::DelayTime::create(kLockedMessageSec),
                                                   eng::FadeTo::create(kLockedFadeOutSec, 0)};
    };
    for (eng::Node* text : mLockedMessage->children()) {
        text->stopAllActions();
        text->setOpacity(0);
        text->runAction(eng::Sequence::create(fades(255)));
    }
    // The band goes once faded; the next locked tap makes a new one.
    std::vector<eng::FiniteTimeAction*> band = fades(kMessageBandAlpha);
    band.push_back(eng::CallFunc::create([this] { mLockedMessage = nullptr; }));
    band.push_back(eng::RemoveSelf::create());
    mLockedMessage->stopAllActions();
    mLockedMessage->setOpacity(0);
    mLockedMessage->runAction(eng::Sequence::create(band));
}

void MenuSelectLevels::onTouchesMoved(const std::vector<eng::Touch*>& touches)
{
    if (touches.empty())
        return;
    if (!mScrollEnabled) {
        const eng::Point p = touches.front()->location();
        mTapMoved = mTapMoved || std::fabs(p.y - mTapStart.y) > kTapSlop || std::fabs(p.x - mTapStart.x) > kTapSlop;
        return;
    }
    if (mHintVisible) {
        mHintVisible = false;
        mScrollHint->runAction(eng::FadeOut::create(kHintFadeSec));
    }
    const eng::Point p = touches.front()->location();
    if (std::fabs(p.y - mTapStart.y) > kTapSlop || std::fabs(p.x - mTapStart.x) > kTapSlop)
        mTapMoved = true;
    const float x = eng::Director::shared().winSize().width / 2;
    const float candidate = mLevelsMenu->position().y + p.y - mLastTouch.y;
    // At a limit the table stays put and the finger must come back past where it was last in
    // range before the table follows again.
    if (candidate < lowestTableY()) {
        mLevelsMenu->setPosition(x, lowestTableY());
        return;
    }
    if (candidate > highestTableY()) {
        mLevelsMenu->setPosition(x, highestTableY());
        return;
    }
    mLevelsMenu->setPosition(mLevelsMenu->position().x, candidate);
    mLastTouch = p;
}

void MenuSelectLevels::onFocusMoved(eng::MenuItem* item)
{
    // The keys reach rows below the window's edge: the table follows the focus.
    if (!mScrollEnabled || !item || item->parent() != mLevelsMenu)
        return;
    const float h = eng::Director::shared().winSize().height;
    const float half = item->contentSize().height / 2;
    const float y = mLevelsMenu->position().y + item->position().y;
    float shift = 0.0f;
    if (y + half > h - mTopMargin)
        shift = h - mTopMargin - (y + half);
    else if (y - half < mBottomMargin)
        shift = mBottomMargin - (y - half);
    const float target = std::clamp(mLevelsMenu->position().y + shift, lowestTableY(), highestTableY());
    mLevelsMenu->setPosition(mLevelsMenu->position().x, target);
}

void MenuSelectLevels::menuLevelCallback(eng::MenuItem* sender)
{
    GameContainer* game = GameContainer::singleton();
    auto* level = sender ? static_cast<LevelsLoader*>(sender->userData()) : nullptr;
    if (!level)
        return;
    // Stored before startGame, which builds the new game from the container's current level.
    game->currentLevel = level;
    ScreenChange::startGame();
    game->playMenuClickEffect();
}

void MenuSelectLevels::menuBackCallback(eng::MenuItem*)
{
    GameContainer* game = GameContainer::singleton();
    game->playMenuClickEffect();
    // Time attack reaches this table through the duration choice, so back returns there; the other
    // modes come straight from the main menu.
    if (game->gameType == GameContainer::GAME_TYPE_TIME_ATTACK)
        MenuTimeAttack::showMenu();
    else
        MenuMain::showMenu();
}

void MenuSelectLevels::onKeyBack()
{
    GameContainer::singleton()->playMenuClickEffect();
    menuBackCallback(nullptr);
}

void MenuSelectLevels::onKeyMenu()
{
    GameContainer::singleton()->playMenuClickEffect();
}
