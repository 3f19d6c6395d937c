#include "engine/menus/MenuFocus.h"

#include "engine/menus/Menu.h"
#include "engine/menus/MenuItem.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {
namespace {

// The node and all its ancestors up to the stage are visible, and the stage is one of them.
bool shownOn(const Node* node, const Node* stage)
{
    for (; node; node = node->parent()) {
        if (!node->isVisible())
            return false;
        if (node == stage)
            return true;
    }
    return false;
}

void collect(Node* node, std::vector<MenuItem*>& out)
{
    if (!node->isVisible())
        return;
    if (auto* menu = dynamic_cast<Menu*>(node)) {
        if (!menu->isEnabled())
            return;
        for (MenuItem* item : menu->items())
            if (item->isVisible() && (item->isEnabled() || item->refuses()))
                out.push_back(item);
        return;
    }
    for (Node* child : node->children())
        collect(child, out);
}

Point centreOf(const MenuItem& item)
{
    const Rect r = item.rect();
    return item.parent()->convertToWorldSpace(Point(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2));
}

bool usable(const MenuItem* item, const Node* stage)
{
    const auto* menu = item ? dynamic_cast<const Menu*>(item->parent()) : nullptr;
    return menu && menu->isEnabled() && (item->isEnabled() || item->refuses()) && shownOn(item, stage);
}

} // namespace

MenuFocus::MenuFocus() = default;
MenuFocus::~MenuFocus() = default;

std::vector<MenuItem*> MenuFocus::reachable(Node* stage)
{
    std::vector<MenuItem*> items;
    if (stage)
        collect(stage, items);
    // Reading order; items of one row differ in height a little, so rows are told apart by
    // more than a point.
    std::stable_sort(items.begin(), items.end(), [](const MenuItem* a, const MenuItem* b) {
        const Point pa = centreOf(*a), pb = centreOf(*b);
        if (std::fabs(pa.y - pb.y) > 1.0f)
            return pa.y > pb.y;
        return pa.x < pb.x;
    });
    return items;
}

MenuItem* MenuFocus::focused(Node* stage) const
{
    return usable(mItem.get(), stage) ? mItem.get() : nullptr;
}

MenuItem* MenuFocus::move(Node* stage, Key key)
{
    const std::vector<MenuItem*> items = reachable(stage);
    MenuItem* from = focused(stage);
    MenuItem* to = nullptr;
    if (!from) {
        to = items.empty() ? nullptr : items.front();
    } else {
        // The nearest item ahead in the key's direction; one straight ahead beats one as near
        // but off to the side.
        const Point c = centreOf(*from);
        float best = std::numeric_limits<float>::max();
        for (MenuItem* item : items) {
            if (item == from)
                continue;
            const Point p = centreOf(*item);
            const float dx = p.x - c.x, dy = p.y - c.y;
            float ahead = 0, aside = 0;
            switch (key) {
            case Key::Up: ahead = dy, aside = dx; break;
            case Key::Down: ahead = -dy, aside = dx; break;
            case Key::Left: ahead = -dx, aside = dy; break;
            case Key::Right: ahead = dx, aside = dy; break;
            default: return from;
            }
            if (ahead <= 1.0f)
                continue;
            const float score = ahead + 2.0f * std::fabs(aside);
            if (score < best) {
                best = score;
                to = item;
            }
        }
        if (!to)
            return from; // nothing further that way: the focus stays
    }
    if (mItem && mItem.get() != to && mItem->isSelected())
        mItem->unselected();
    mItem = to;
    if (to)
        to->selected();
    return to;
}

bool MenuFocus::choose(Node* stage)
{
    MenuItem* item = focused(stage);
    if (!item)
        return false;
    // The callback may change the screen and free the item's menu; hold both until it returns.
    const RefPtr<MenuItem> held = item;
    const RefPtr<Node> menu = item->parent();
    if (item->refuses()) {
        // It stays focused: the next arrow goes on from it.
        item->refuse();
        return true;
    }
    item->unselected();
    mItem = nullptr;
    item->activate();
    return true;
}

void MenuFocus::clear()
{
    if (mItem && mItem->isSelected())
        mItem->unselected();
    mItem = nullptr;
}

} // namespace eng
