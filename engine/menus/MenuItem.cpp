/*
 * Keeps an item's selected and enabled state and its two callbacks: activate() runs one only while
 * the item is enabled, refuse() the other only while it is disabled.
 */
#include "engine/menus/MenuItem.h"

namespace eng {

MenuItem* MenuItem::create(Callback callback)
{
    return eng::create<MenuItem>(std::move(callback));
}

MenuItem::MenuItem() = default;

bool MenuItem::init()
{
    return init(nullptr);
}

bool MenuItem::init(Callback callback)
{
    if (!Node::init())
        return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    mCallback = std::move(callback);
    return true;
}

void MenuItem::activate()
{
    if (!mEnabled || !mCallback)
        return;
    // The callback may remove this item (or its whole menu); keep it alive until the frame ends.
    retain();
    autorelease();
    mCallback(this);
}

void MenuItem::refuse()
{
    if (!refuses())
        return;
    // As in activate(), the callback may free this item.
    retain();
    autorelease();
    mRefusal(this);
}

void MenuItem::selected()
{
    mSelected = true;
}

void MenuItem::unselected()
{
    mSelected = false;
}

void MenuItem::setEnabled(bool enabled)
{
    mEnabled = enabled;
}

Rect MenuItem::rect() const
{
    const Size& size = contentSize();
    // A 40 by 20 item at (100, 50) with a centred anchor gives the origin (80, 40).
    return Rect(position().x - size.width * anchorPoint().x, position().y - size.height * anchorPoint().y, size.width,
                size.height);
}

bool MenuItem::containsWorldPoint(const Point& worldPoint) const
{
    // Testing in the item's own space takes its scale into account, which rect() does not.
    const Point local = convertToNodeSpace(worldPoint);
    return Rect(Point(), contentSize()).containsPoint(local);
}

} // namespace eng
