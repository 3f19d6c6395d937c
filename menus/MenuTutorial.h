#pragma once

#include "engine/base/Geometry.h"
#include "menus/MenuBackground.h"

#include <vector>

namespace eng {
class Menu;
class LayerColor;
class MenuItem;
class Node;
class Scene;
class Sprite;
class Touch;
} // namespace eng

// "HOW TO PLAY": eight pictures side by side on a strip that one finger drags sideways and that
// snaps to a page when the finger lifts, with a row of bullets marking the page. Opened from the
// main menu (replacing it) or pushed over a paused game (and popped back to it).
class MenuTutorial : public MenuBackground {
public:
    // Replaces the running scene with the tutorial, or pushes it over the game when fromGame.
    static void showMenu(bool fromGame);
    static eng::Scene* createMenuNode(bool fromGame);

    // The page the strip snaps to when the finger lifts with the strip at stripX (0 or negative)
    // on a window winWidth wide, the bullets marking currentPage: a drag of more than a quarter
    // of the width towards the next page (or, dragging back, the previous one) turns to it, a
    // shorter one snaps back. A fast drag over more than a page is measured from the page the
    // strip passed last, so the result is always the page nearest in the drag's direction.
    static int snapTarget(float stripX, float winWidth, int currentPage);

    MenuTutorial();

    bool init() override;
    // Moves the strip by dx unless that would leave the pages' range (then it does not move).
    void scrollBy(float dx);
    // Marks the page the strip shows now.
    void updateBullet();
    // Snaps the strip to the target page after the finger lifts.
    void autoScroll();
    virtual void automoveCompletedCallback(eng::Node* sender);
    virtual void menuBackCallback(eng::MenuItem* sender);

    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<eng::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches) override;
    void onTouchesCancelled(const std::vector<eng::Touch*>& touches) override;
    void onKeyBack() override;
    void onKeyMenu() override;
    // Left and Right turn the page.
    bool onKeyArrow(eng::Key key) override;

    // Runs the snap to `page` when no snap runs and the page exists (the keys, the wheel, a dot).
    void turnTo(int page);
    // The page whose dot lies under a window (GL) point, or -1.
    int bulletAt(const eng::Point& location) const;

    static constexpr float kSnapSec = 0.25f;
    // A finger that travels less than this taps (a dot) rather than drags.
    static constexpr float kTapSlop = 12.0f;
    static constexpr float kSnapEaseRate = 0.25f;
    static constexpr float kBulletTintSec = 0.2f;

    eng::Size mWinSize;
    // The page pictures, in order.
    std::vector<const char*> mPages;
    int mPageCount = 0;
    // The background; parent of the strip, the bullets and the back button.
    eng::LayerColor* mColorLayer = nullptr;
    // The strip of page sprites, moved sideways.
    eng::Node* mPagesNode = nullptr;
    eng::Node* mBulletsNode = nullptr;
    // One per page; null where a bullet could not be made. The sprites belong to mBulletsNode.
    std::vector<eng::Sprite*> mBullets;
    eng::Point mLastTouch;
    // Where the gesture began and the most fingers it had down.
    eng::Point mGestureStart;
    std::size_t mGestureFingers = 0;
    // A snap animation runs; touches are ignored meanwhile.
    bool mAutoMoving = false;
    int mCurrentPage = 0;
    // Pushed over a game: back pops it.
    bool mFromGame = false;

protected:
    // Built for a new window size: pushed over the game as the old one was, on the same page.
    void takeOverFrom(const MenuBackground& previous) override;

private:
    void snapTo(int page);
    // What shows where the pages leave room: their own backdrop beside them, the menus' above
    // and below them.
    void addBackdrop(eng::Node& under, float pageWidth) const;
    // The back button's item in the bottom-right corner, wholly in the side bar beside pages
    // `pageWidth` wide when it fits there, else wholly on the page.
    void placeBackButton(eng::Menu& back, float pageWidth) const;
};
