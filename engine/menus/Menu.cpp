/*
 * Turns one touch at a time into at most one activation and lays out the items. onTouchBegan
 * claims a touch and sets mTracking, onTouchMoved shifts the highlight to the item under the
 * finger, and onTouchEnded activates the one left in mSelectedItem. Mouse hover keeps its own
 * pointer, mHoveredItem, and stands aside while a touch is tracked. Neither pointer owns its item,
 * so both are cleared before children are removed. The align methods work from the children
 * present at the call, so they come after the items are added.
 */
#include "engine/menus/Menu.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/TouchDispatcher.h"
#include "engine/menus/MenuItem.h"
#include "engine/nodes/Touch.h"

#include <algorithm>

namespace eng {

Menu* Menu::create()
{
    return eng::create<Menu>();
}

Menu* Menu::create(std::initializer_list<MenuItem*> items)
{
    return createWithArray(std::vector<MenuItem*>(items));
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items)
{
    return eng::createWith<Menu>(&Menu::initWithArray, items);
}

Menu* Menu::menuWithItems(MenuItem* item, ...)
{
    va_list rest;
    va_start(rest, item);
    Menu* menu = new Menu();
    const bool ok = menu->initWithItems(item, rest);
    va_end(rest);
    if (!ok) {
        // The menu is not in the autorelease pool yet, so a failed one is released by hand.
        menu->release();
        return nullptr;
    }
    return autoreleased(menu);
}

Menu::Menu() = default;

bool Menu::init()
{
    return initWithArray({});
}

bool Menu::initWithItems(MenuItem* item, va_list rest)
{
    std::vector<MenuItem*> items;
    // The first null ends the list, and a null first item ends it before any argument is read. A
    // list without its closing null would be read past its end.
    for (MenuItem* next = item; next; next = va_arg(rest, MenuItem*))
        items.push_back(next);
    return initWithArray(items);
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items)
{
    if (!Layer::init())
        return false;
    const Size win = Director::shared().winSize();
    setPosition(win.width / 2.0f, win.height / 2.0f);
    setTargetedTouch(true, TouchDispatcher::kMenuPriority);
    setTouchEnabled(true);
    for (MenuItem* item : items) {
        // Unlike the variadic list, an array may hold nulls anywhere; they are skipped and the
        // items after them still added.
        if (item)
            addItem(item);
    }
    mEnabled = true;
    mTracking = false;
    mSelectedItem = nullptr;
    return true;
}

void Menu::addItem(MenuItem* item)
{
    addChild(item, mNextItemZ++);
}

void Menu::setEnabled(bool enabled)
{
    mEnabled = enabled;
}

std::vector<MenuItem*> Menu::items() const
{
    std::vector<MenuItem*> result;
    for (Node* child : children()) {
        if (auto* item = dynamic_cast<MenuItem*>(child))
            result.push_back(item);
    }
    return result;
}

MenuItem* Menu::itemAt(const Point& worldPoint) const
{
    // The last child is drawn on top, so it wins where items overlap.
    const std::vector<Node*>& kids = children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        // A hidden or disabled item does not block the point: the search goes on to the items
        // beneath it. Only the item's own visibility is checked here, so callers test the menu's
        // with isShown().
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(worldPoint))
            return item;
    }
    return nullptr;
}

bool Menu::isShown() const
{
    for (const Node* node = this; node; node = node->parent()) {
        if (!node->isVisible())
            return false;
    }
    return true;
}

void Menu::dropSelection()
{
    if (mSelectedItem)
        mSelectedItem->unselected();
    mSelectedItem = nullptr;
    // Tracking ends even when no item is selected, as when the finger has slid off them all.
    mTracking = false;
}

void Menu::dropHover()
{
    // An item that a finger also holds selected keeps its highlight.
    if (mHoveredItem && mHoveredItem != mSelectedItem)
        mHoveredItem->unselected();
    mHoveredItem = nullptr;
}

void Menu::onHover(const Point& location)
{
    if (mTracking)
        return;
    // A disabled or hidden menu counts as having nothing under the pointer, so the next hover
    // event clears an old highlight.
    MenuItem* item = mEnabled && isShown() ? itemAt(location) : nullptr;
    if (item == mHoveredItem)
        return;
    dropHover();
    mHoveredItem = item;
    if (item)
        item->selected();
}

bool Menu::onTouchBegan(Touch* touch)
{
    // A second finger is turned away while the first is tracked.
    if (mTracking || !mEnabled || !isShown())
        return false;
    MenuItem* item = itemAt(touch->location());
    if (!item)
        return false;
    // The hover highlight goes first, so that only the touched item shows selected.
    dropHover();
    mTracking = true;
    mSelectedItem = item;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch)
{
    if (!mTracking)
        return;
    MenuItem* item = itemAt(touch->location());
    if (item == mSelectedItem)
        return;
    if (mSelectedItem)
        mSelectedItem->unselected();
    // This may be null, but mTracking stays set, so a finger that slides off and back on selects
    // again.
    mSelectedItem = item;
    if (item)
        item->selected();
}

void Menu::onTouchEnded(Touch* touch)
{
    if (!mTracking)
        return;
    // Where the finger lifted counts, even if no move event reported the last stretch.
    onTouchMoved(touch);
    MenuItem* item = mSelectedItem;
    // The selection is cleared before the callback runs, so the callback finds the menu idle with
    // the item unselected.
    dropSelection();
    if (item && mEnabled) {
        // The callback may take this menu off stage or free it; keep it until the frame ends.
        retain();
        autorelease();
        item->activate();
    }
}

void Menu::onTouchCancelled(Touch*)
{
    dropSelection();
}

void Menu::removeChild(Node* child, bool cleanup)
{
    if (child && child == mHoveredItem)
        dropHover();
    // Without the null test, a null child would match an empty mSelectedItem and end the tracking
    // of a finger that is between items.
    if (child && child == mSelectedItem)
        dropSelection();
    Layer::removeChild(child, cleanup);
}

void Menu::removeAllChildren(bool cleanup)
{
    dropHover();
    dropSelection();
    Layer::removeAllChildren(cleanup);
}

void Menu::onExit()
{
    dropHover();
    // Tracking left on would make onTouchBegan refuse every touch after the menu returns to the
    // stage.
    dropSelection();
    Layer::onExit();
}

// --- alignment -----------------------------------------------------------------------------------

void Menu::alignItemsVertically()
{
    alignItemsVerticallyWithPadding(kDefaultPadding);
}

void Menu::alignItemsVerticallyWithPadding(float padding)
{
    const std::vector<Node*>& kids = children();
    // Starts one gap short because n items have n - 1 gaps. Heights 20 and 10 with padding 5 make
    // 35, so y starts at 17.5 and the centres land at 7.5 and -12.5.
    float height = -padding;
    for (Node* child : kids)
        height += child->contentSize().height * child->scaleY() + padding;
    float y = height / 2.0f;
    for (Node* child : kids) {
        const float h = child->contentSize().height * child->scaleY();
        child->setPosition(0.0f, y - h / 2.0f);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally()
{
    alignItemsHorizontallyWithPadding(kDefaultPadding);
}

void Menu::alignItemsHorizontallyWithPadding(float padding)
{
    const std::vector<Node*>& kids = children();
    float width = -padding;
    for (Node* child : kids)
        width += child->contentSize().width * child->scaleX() + padding;
    // The left edge of the row: widths 40 and 20 with padding 5 make 65, so x starts at -32.5 and
    // the centres land at -12.5 and 22.5.
    float x = -width / 2.0f;
    for (Node* child : kids) {
        const float w = child->contentSize().width * child->scaleX();
        child->setPosition(x + w / 2.0f, 0.0f);
        x += w + padding;
    }
}

void Menu::alignItemsInColumns(std::initializer_list<unsigned> rowCounts)
{
    alignItemsInColumns(std::vector<unsigned>(rowCounts));
}

void Menu::alignItemsInColumns(const std::vector<unsigned>& rowCounts)
{
    const unsigned gap = static_cast<unsigned>(kDefaultPadding);
    const std::vector<Node*>& kids = children();

    // How many children the counts place: up to the first 0 or the end of the counts.
    std::size_t placeable = 0;
    std::size_t rows = 0;
    for (; rows < rowCounts.size() && rowCounts[rows] > 0; ++rows)
        placeable += rowCounts[rows];
    if (placeable != kids.size())
        logWarning("menu: row counts place %zu of %zu items; the rest keep their positions", placeable, kids.size());
    // Staying within both totals keeps rowCounts[row] in range and nonzero in the two passes
    // below.
    const std::size_t count = std::min(placeable, kids.size());

    // First pass: the block's height. Row heights are whole points.
    int height = -static_cast<int>(gap);
    {
        std::size_t row = 0;
        unsigned used = 0;
        unsigned rowHeight = 0;
        for (std::size_t i = 0; i < count; ++i) {
            rowHeight = std::max(rowHeight, static_cast<unsigned>(kids[i]->contentSize().height));
            if (++used == rowCounts[row]) {
                height += static_cast<int>(rowHeight + gap);
                used = 0;
                rowHeight = 0;
                ++row;
            }
        }
    }

    // Second pass: each row's cells split the window width evenly.
    const float winWidth = Director::shared().winSize().width;
    // Whole-number halving: rows of 2 and 1 items, all 20 high, make a block of 45, so y starts at
    // 22 and the row centres land at 12 and -13.
    float y = static_cast<float>(height / 2);
    std::size_t row = 0;
    unsigned used = 0;
    unsigned rowHeight = 0;
    float cellWidth = 0.0f;
    float x = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        Node* child = kids[i];
        if (used == 0) {
            // In a window 300 wide, a row of 2 has cells of 100 and its items sit at -50 and 50
            // from the menu's origin; a row of 1 sits at 0.
            cellWidth = winWidth / static_cast<float>(rowCounts[row] + 1);
            x = cellWidth;
        }
        const float childHeight = child->contentSize().height;
        rowHeight = std::max(rowHeight, static_cast<unsigned>(childHeight));
        // Items of one row share their top edge, whatever their heights.
        child->setPosition(x - winWidth / 2.0f, y - childHeight / 2.0f);
        x += cellWidth;
        if (++used == rowCounts[row]) {
            y -= static_cast<float>(rowHeight + gap);
            used = 0;
            rowHeight = 0;
            ++row;
        }
    }
}

} // namespace eng
