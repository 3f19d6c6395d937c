#pragma once

#include "engine/nodes/Node.h"

#include <functional>

namespace eng {

// Something a Menu can select and activate: the base of the label, image and sprite items.
// The anchor point is the centre, so a position places the item's middle. Disabled items do not
// react to touches and activate() does nothing for them.
class MenuItem : public Node {
public:
    // Receives the activated item.
    using Callback = std::function<void(MenuItem* sender)>;

    static MenuItem* create(Callback callback = nullptr);

    bool init() override;
    bool init(Callback callback);

    // A callback that calls `handler` on `target` (not retained: the target is usually the
    // layer that holds the menu, which outlives it).
    template <class T, class S>
    static Callback bind(T* target, void (T::*handler)(S*))
    {
        return [target, handler](MenuItem* sender) { (target->*handler)(sender); };
    }
    void setCallback(Callback callback) { mCallback = std::move(callback); }
    template <class T, class S>
    void setTarget(T* target, void (T::*handler)(S*))
    {
        setCallback(bind(target, handler));
    }

    // Runs the callback, if enabled.
    virtual void activate();
    // The finger is on the item / has left it.
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return mSelected; }

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return mEnabled; }
    // What a disabled item says when the keyboard chooses it (why it is closed): with one set,
    // the item takes the keyboard's focus and shows it while disabled, and refuse() calls it.
    void setRefusal(Callback refusal) { mRefusal = std::move(refusal); }
    bool refuses() const { return !mEnabled && mRefusal; }
    void refuse();

    // The content rectangle in the parent's space, placed by the anchor point; scale is ignored.
    Rect rect() const;
    // Whether a world (GL) point lies on the item's content, as it is drawn now.
    bool containsWorldPoint(const Point& worldPoint) const;

    MenuItem();

private:
    Callback mCallback;
    Callback mRefusal;
    bool mSelected = false;
    bool mEnabled = true;
};

} // namespace eng
