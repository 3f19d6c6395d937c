#pragma once

#include "engine/base/Geometry.h"
#include "menus/MenuBackground.h"

#include <cstdint>
#include <string>
#include <vector>

class ColumnMenu;

namespace eng {
class LayerColor;
class MenuItem;
class Scene;
class Touch;
} // namespace eng

// The level table for the chosen mode: a padlock, the name, and the best score and coverage
// saved for that mode (and duration) per level. Unlocked rows start a game; locked rows are grey,
// and a tap on one says how levels unlock (with the refusal sound). When every level is locked
// that line also stands above the rows. One finger drags a table taller than the window up and
// down.
class MenuSelectLevels : public MenuBackground {
public:
    static void showMenu();
    static eng::Scene* createMenuNode();

    bool init() override;
    // The table, the back button and the touches; false when the table or the back button
    // cannot be built.
    bool initMenu();

    // The sender (any of a row's items) carries its level as user data.
    virtual void menuLevelCallback(eng::MenuItem* sender);
    virtual void menuBackCallback(eng::MenuItem* sender);

    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<eng::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches) override;
    // The focus of the keys on a row out of view drags the table until the row is in view.
    void onFocusMoved(eng::MenuItem* item) override;
    void onKeyBack() override;
    void onKeyMenu() override;

    // The lowest and highest y the table's centre takes while dragged (the lowest is where it
    // starts).
    float lowestTableY() const;
    float highestTableY() const;

    static constexpr float kHintFadeSec = 0.25f;
    // How long the message of a locked row stays fully shown.
    static constexpr float kLockedMessageSec = 2.0f;
    static constexpr float kLockedFadeOutSec = 0.4f;

    // Where the dragging finger was last seen in range, in GL space.
    eng::Point mLastTouch;
    // The table; a child of this layer.
    ColumnMenu* mLevelsMenu = nullptr;
    // The hint cell of the title row: the scroll hint or a blank; a child of the table.
    eng::MenuItem* mScrollHint = nullptr;
    // The height of one row: a "CHOOSE A LEVEL" caption's.
    float mRowHeight = 0.0f;
    // The levels, plus the title, header and last rows.
    int mRowCount = 0;
    // The table is taller than the window and can be dragged.
    bool mScrollEnabled = false;
    // The scroll hint has not faded out yet.
    bool mHintVisible = false;

protected:
    // Built for a new window size: dragged as far through the list as the old one was.
    void takeOverFrom(const MenuBackground& previous) override;

private:
    // Whether a level's row is hidden below the bottom margin with the table where it starts:
    // only then does the hint say there are more levels (the last line alone does not count).
    bool levelRowsHidden() const;
    // The table's height as it is measured for dragging: one row more than there are rows.
    float tableHeight() const;
    // Learns how far the laid-out rows reach above and below the table's position, and the
    // margins they keep from the window's edges (below: clear of the back button).
    void measureLaidOutRows(float backButtonHeight);
    // Puts the scroll hint just right of the title with a gap, shrunk to fit the window if need be.
    void placeScrollHint();

    // The unlock rule of the mode as a floating message, faded in again by each locked tap.
    void showLockedMessage();

    // A finger that travels further than this is dragging, not tapping.
    static constexpr float kTapSlop = 12.0f;
    static constexpr int kMessageZ = 5;
    static constexpr float kMessageWidthShare = 0.9f;
    static constexpr std::uint8_t kMessageBandAlpha = 200;

    std::string mUnlockRule;
    bool mAllLocked = false;
    eng::Point mTapStart;
    bool mTapMoved = false;
    eng::LayerColor* mLockedMessage = nullptr; // a child of this layer once shown
    float mRowsAbove = 0.0f;
    float mRowsBelow = 0.0f;
    float mTopMargin = 0.0f;
    float mBottomMargin = 0.0f;
};
