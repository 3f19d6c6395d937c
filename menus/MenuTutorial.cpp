#include "menus/MenuTutorial.h"

#include "app/GameContainer.h"
#include "app/ResourcePath.h"
#include "engine/actions/CallFuncActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TintTo.h"
#include "engine/director/Director.h"
#include "engine/menus/Menu.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/Touch.h"
#include "menus/MenuCells.h"
#include "menus/MenuMain.h"
#include "menus/ScreenChange.h"

#include <algorithm>
#include <cmath>

namespace {

const eng::RgbColor kGrey(128, 128, 128);
const eng::RgbaColor kBackgroundColour(25, 160, 224, 255);

} // namespace

void MenuTutorial::showMenu(bool fromGame)
{
    eng::Scene* scene = createMenuNode(fromGame);
    if (fromGame)
        ScreenChange::pushOver(scene);
    else
        ScreenChange::replaceWith(scene);
}

eng::Scene* MenuTutorial::createMenuNode(bool fromGame)
{
    // init has already run when mFromGame is set below, because sceneWith passes no arguments, so
    // init must not depend on it.
    eng::Scene* scene = ScreenChange::sceneWith<MenuTutorial>();
    if (scene)
        for (eng::Node* child : scene->children())
            if (auto* tutorial = dynamic_cast<MenuTutorial*>(child))
                tutorial->mFromGame = fromGame;
    return scene;
}

int MenuTutorial::snapTarget(float stripX, float winWidth, int currentPage)
{
    const int W = static_cast<int>(winWidth);
    // Also keeps the modulo below from dividing by zero when the width is under 1.
    if (W <= 0)
        return currentPage;
    const int X = static_cast<int>(stripX);
    // The page whose left edge the strip has passed last, and how far past it the strip is.
    const int passed = -static_cast<int>(stripX / winWidth);
    const int r = (-X) % W;
    const int quarter = W / 4;
    // With a width of 480 the quarter is 120. From page 1, a strip at -600 has passed = 1 and r =
    // 120 and stays on page 1; at -601, r = 121 turns to page 2.
    if (passed >= currentPage)
        return r > quarter ? passed + 1 : passed; // dragged forward, or not at all
    // From page 2 (strip at -960), -850 gives passed = 1 and r = 370, so only 110 were dragged
    // back and page 2 returns; at -800 the 160 dragged back exceed the quarter and page 1 is
    // chosen.
    return winWidth - static_cast<float>(r) > static_cast<float>(quarter) ? passed : passed + 1; // dragged back
}

MenuTutorial::MenuTutorial()
{
    mWinSize = eng::Director::shared().winSize();
    const ResourcePath* set = ResourcePath::get();
    mPages = {set->tutorial1, set->tutorial2a, set->tutorial2b, set->tutorial3,
              set->tutorial4, set->tutorial5,  set->tutorial6,  set->tutorial7};
    mPageCount = static_cast<int>(mPages.size());
}

bool MenuTutorial::init()
{
    if (!MenuBackground::init())
        return false;
    const float w = mWinSize.width;
    const float h = mWinSize.height;

    mColorLayer = eng::LayerColor::create(kBackgroundColour);
    if (!mColorLayer)
        return false;
    addChild(mColorLayer);
    eng::Node* backdrop = eng::Node::create();
    if (!backdrop)
        return false;
    mColorLayer->addChild(backdrop);
    mPagesNode = eng::Node::create();
    if (!mPagesNode)
        return false;
    mColorLayer->addChild(mPagesNode);
    float pageWidth = w;
    for (int i = 0; i < mPageCount; ++i) {
        eng::Sprite* page = eng::Sprite::create(mPages[i]);
        if (!page)
            break;
        page->setPosition((i + 0.5f) * w, h / 2);
        mPagesNode->addChild(page);
        const eng::Size size = page->contentSize();
        if (size.width > 0 && size.height > 0) {
            page->setScale(std::min(h / size.height, w / size.width));
            pageWidth = size.width * page->scale();
        }
    }

    addBackdrop(*backdrop, pageWidth);

    mBulletsNode = eng::Node::create();
    if (!mBulletsNode)
        return false;
    mColorLayer->addChild(mBulletsNode);
    const char* bullet = ResourcePath::get()->bullet;
    eng::Size bulletSize;
    if (eng::Sprite* probe = eng::Sprite::create(bullet))
        bulletSize = probe->contentSize();
    mBullets.assign(static_cast<std::size_t>(mPageCount), nullptr);
    for (int i = 0; i < mPageCount; ++i) {
        eng::Sprite* dot = eng::Sprite::create(bullet);
        if (!dot)
            break;
        dot->setPosition(w / 2 - mPageCount * bulletSize.width / 2 + i * bulletSize.width, bulletSize.height / 2);
        dot->setOpacity(128);
        mBulletsNode->addChild(dot);
        mBullets[i] = dot;
    }
    for (int i = 1; i < mPageCount; ++i)
        if (mBullets[i])
            mBullets[i]->setColor(kGrey);

    setTouchEnabled(true);
    mAutoMoving = false;
    mCurrentPage = 0;

    eng::Menu* back = MenuCells::backButton(eng::MenuItem::bind(this, &MenuTutorial::menuBackCallback));
    if (!back)
        return false;
    placeBackButton(*back, pageWidth);
    mColorLayer->addChild(back);
    setKeypadEnabled(true);
    return true;
}

void MenuTutorial::addBackdrop(eng::Node& under, float pageWidth) const
{
    const ResourcePath* set = ResourcePath::get();
    // Beside the pages (a wide screen) their own backdrop goes on across the window, so a page
    // meets it without a seam; above and below them (a narrow screen) the menus' backdrop shows.
    if (mWinSize.width - pageWidth >= 1.0f) {
        if (eng::Sprite* edge = eng::Sprite::create(set->tutorialEdge)) {
            const eng::Size size = edge->contentSize();
            if (size.width > 0 && size.height > 0) {
                edge->setScaleX(mWinSize.width / size.width);
                edge->setScaleY(mWinSize.height / size.height);
            }
            edge->setPosition(mWinSize.width / 2, mWinSize.height / 2);
            under.addChild(edge);
            return;
        }
    }
    if (eng::Sprite* backdrop = coverWindowSprite(set->splash))
        under.addChild(backdrop);
}

void MenuTutorial::placeBackButton(eng::Menu& back, float pageWidth) const
{
    if (back.children().empty())
        return;
    eng::Node* item = back.children().front();
    const eng::Size size = item->contentSize();
    const float w = mWinSize.width, margin = 0.1f * size.height;
    const float bar = (w - pageWidth) / 2;
    // Wholly in the side bar when it is wide enough, else wholly on the page: never across the
    // page's edge.
    const float right = bar >= size.width + 2 * margin ? w - bar / 2 + size.width / 2 : w - bar - margin;
    item->setPosition(right - size.width / 2 - w / 2, item->position().y);
}

void MenuTutorial::takeOverFrom(const MenuBackground& previous)
{
    const auto* old = dynamic_cast<const MenuTutorial*>(&previous);
    if (!old)
        return;
    mFromGame = old->mFromGame;
    mCurrentPage = std::clamp(old->mCurrentPage, 0, std::max(mPageCount - 1, 0));
    mPagesNode->setPosition(-mCurrentPage * mWinSize.width, 0.0f);
    for (int i = 0; i < mPageCount; ++i)
        if (mBullets[i])
            mBullets[i]->setColor(i == mCurrentPage ? eng::RgbColor::white() : kGrey);
}

void MenuTutorial::scrollBy(float dx)
{
    // The far limit itself is refused, so a drag ends just short of the last page and the snap
    // covers the rest: with 8 pages of 480, -3360 is refused here but is where autoScroll moves
    // the strip for page 7.
    const float nx = mPagesNode->position().x + dx;
    // Out of the pages' range the strip does not move at all (it is not clamped).
    if (nx > 0 || nx <= -(mPageCount - 1) * mWinSize.width)
        return;
    mPagesNode->setPosition(nx, mPagesNode->position().y);
}

void MenuTutorial::autoScroll()
{
    const int target = snapTarget(mPagesNode->position().x, mWinSize.width, mCurrentPage);
    if (target < 0 || target >= mPageCount) {
        updateBullet();
        return;
    }
    snapTo(target);
}

void MenuTutorial::snapTo(int page)
{
    mAutoMoving = true;
    eng::FiniteTimeAction* move = eng::MoveTo::create(kSnapSec, eng::Point(-page * mWinSize.width, 0));
    mPagesNode->runAction(eng::Sequence::create(
        {eng::EaseOut::create(move, kSnapEaseRate),
         eng::CallFuncN::create([this](eng::Node* sender) { automoveCompletedCallback(sender); })}));
}

void MenuTutorial::turnTo(int page)
{
    if (mAutoMoving || page < 0 || page >= mPageCount)
        return;
    snapTo(page);
}

int MenuTutorial::bulletAt(const eng::Point& location) const
{
    for (int i = 0; i < mPageCount; ++i) {
        const eng::Sprite* dot = mBullets[i];
        if (!dot)
            continue;
        // A dot's whole cell, and as high again above it: small targets for a finger.
        const eng::Point at = dot->parent()->convertToWorldSpace(dot->position());
        const eng::Size size = dot->contentSize();
        if (std::fabs(location.x - at.x) <= size.width / 2 && location.y >= at.y - size.height / 2 &&
            location.y <= at.y + size.height * 1.5f)
            return i;
    }
    return -1;
}

bool MenuTutorial::onKeyArrow(eng::Key key)
{
    if (key != eng::Key::Left && key != eng::Key::Right)
        return false; // up and down move the focus to BACK
    turnTo(mCurrentPage + (key == eng::Key::Right ? 1 : -1));
    return true;
}

void MenuTutorial::automoveCompletedCallback(eng::Node*)
{
    mAutoMoving = false;
    updateBullet();
}

void MenuTutorial::updateBullet()
{
    mCurrentPage = static_cast<int>(-mPagesNode->position().x / mWinSize.width);
    for (int i = 0; i < mPageCount; ++i) {
        eng::Sprite* dot = mBullets[i];
        if (!dot)
            continue;
        // Ends a tint still running from an earlier snap, so that two do not work on the same
        // colour.
        dot->stopAllActions();
        dot->runAction(eng::TintTo::create(kBulletTintSec, i == mCurrentPage ? eng::RgbColor::white() : kGrey));
    }
}

void MenuTutorial::menuBackCallback(eng::MenuItem*)
{
    GameContainer::singleton()->playMenuClickEffect();
    if (mFromGame)
        eng::Director::shared().popScene();
    else
        MenuMain::showMenu();
}

void MenuTutorial::onTouchesBegan(const std::vector<eng::Touch*>& touches)
{
    if (mAutoMoving || touches.empty())
        return;
    mLastTouch = touches.front()->location();
    mGestureStart = mLastTouch;
    mGestureFingers = touches.size();
}

void MenuTutorial::onTouchesMoved(const std::vector<eng::Touch*>& touches)
{
    if (mAutoMoving || touches.empty())
        return;
    mGestureFingers = std::max(mGestureFingers, touches.size());
    const eng::Point p = touches.front()->location();
    const float dx = p.x - mLastTouch.x;
    mLastTouch = p;
    scrollBy(dx);
}

void MenuTutorial::onTouchesEnded(const std::vector<eng::Touch*>& touches)
{
    if (mAutoMoving)
        return;
    const eng::Point end = touches.empty() ? mLastTouch : touches.front()->location();
    const float dx = end.x - mGestureStart.x, dy = end.y - mGestureStart.y;
    // Two fingers drawn up or down (the wheel) turn a page: up (the wheel down) to the next.
    if (mGestureFingers >= 2 && std::fabs(dy) > std::fabs(dx) && std::fabs(dy) >= kTapSlop) {
        turnTo(mCurrentPage + (dy > 0 ? 1 : -1));
        return;
    }
    // A tap on a page's dot turns to that page.
    const int dot = mGestureFingers == 1 && std::fabs(dx) < kTapSlop && std::fabs(dy) < kTapSlop ? bulletAt(end) : -1;
    if (dot >= 0 && dot != mCurrentPage)
        turnTo(dot);
    else
        autoScroll();
}

void MenuTutorial::onTouchesCancelled(const std::vector<eng::Touch*>&)
{
    // The drag did not finish: back to the page it started on, whatever its length.
    if (!mAutoMoving)
        snapTo(mCurrentPage);
}

void MenuTutorial::onKeyBack()
{
    GameContainer::singleton()->playMenuClickEffect();
    menuBackCallback(nullptr);
}

void MenuTutorial::onKeyMenu()
{
    GameContainer::singleton()->playMenuClickEffect();
}
