#pragma once

#include "engine/nodes/Layer.h"

#include <cstdarg>
#include <initializer_list>
#include <vector>

namespace eng {

class MenuItem;
class Touch;

// A layer of menu items that takes touches ahead of the layers around it (a targeted,
// swallowing handler). It claims a touch that begins on a visible, enabled item, shows that item
// selected while the finger stays on it (moving off unselects, moving onto another item selects
// that one), and activates the item under the finger when it lifts; a cancelled touch
// activates nothing. Items are positioned relative to the menu's origin, which a new menu puts
// at the window centre.
class Menu : public Layer {
public:
    // The gap the align operations leave between items and rows, in points.
    static constexpr float kDefaultPadding = 5.0f;

    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    // A null-terminated list; the first item may be null for an empty menu.
    static Menu* menuWithItems(MenuItem* item, ...);

    bool init() override;
    bool initWithArray(const std::vector<MenuItem*>& items);
    // The rest of a null-terminated list begun by `item` (which may be null).
    bool initWithItems(MenuItem* item, va_list rest);

    // Every item takes the next z-order in turn, so the children stay in insertion order.
    void addItem(MenuItem* item);

    // Off: no touch is claimed, and a touch being tracked activates nothing.
    void setEnabled(bool enabled);
    bool isEnabled() const { return mEnabled; }

    // A column centred on the menu's origin, first item on top.
    void alignItemsVertically();
    void alignItemsVerticallyWithPadding(float padding);
    // A row centred on the menu's origin, first item on the left.
    void alignItemsHorizontally();
    void alignItemsHorizontallyWithPadding(float padding);
    // Rows of the given numbers of items, top row first, the block centred vertically on the
    // menu's origin. The items of a row of n sit at 1/(n+1), 2/(n+1) ... n/(n+1) of the window
    // width; row heights are whole points (the tallest item, truncated) with a gap of 5. The
    // counts must cover the items exactly: items beyond them, or after a count of 0, are left
    // where they are (with a warning).
    void alignItemsInColumns(const std::vector<unsigned>& rowCounts);
    void alignItemsInColumns(std::initializer_list<unsigned> rowCounts);

    // The item being touched, or null.
    MenuItem* selectedItem() const { return mSelectedItem; }
    // The top-most visible, enabled item under a world (GL) point, or null.
    MenuItem* itemAt(const Point& worldPoint) const;
    // The items in child order (children that are not items are skipped).
    std::vector<MenuItem*> items() const;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    // The item under a mouse pointer shows selected while no finger tracks an item.
    void onHover(const Point& location) override;
    MenuItem* hoveredItem() const { return mHoveredItem; }

    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren(bool cleanup = true) override;
    void onExit() override;

    Menu();

private:
    // The menu and all its ancestors are visible.
    bool isShown() const;
    void dropSelection();
    void dropHover();

    bool mEnabled = true;
    bool mTracking = false;
    MenuItem* mSelectedItem = nullptr; // a child of this menu, so alive while set
    MenuItem* mHoveredItem = nullptr; // the same
    int mNextItemZ = 0;
};

} // namespace eng
