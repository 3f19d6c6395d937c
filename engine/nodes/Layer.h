#pragma once

#include "engine/director/Key.h"
#include "engine/nodes/Node.h"

#include <vector>

namespace eng {

class MenuItem;
class Touch;

// A window-sized node that can take touches and keys. Both are off until enabled,
// and reach the layer only while it is on stage.
//
// Touches come in one of two modes:
// - standard (the default): the layer gets every unclaimed touch of an event as one set,
//   through onTouchesBegan / Moved / Ended / Cancelled;
// - targeted (setTargetedTouch): the layer is offered one touch at a time in onTouchBegan and
//   claims it by returning true; the rest of that finger's life then comes to onTouchMoved /
//   Ended / Cancelled. A swallowing claimer keeps the touch from everybody else.
// Lower priority values are served first, among targeted handlers and among standard handlers;
// every targeted handler is served before any standard one.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

    bool isTouchEnabled() const { return mTouchEnabled; }
    void setTouchEnabled(bool enabled);
    // Switches to targeted mode. Takes effect (again) when touches are enabled.
    void setTargetedTouch(bool swallow, int priority);
    bool isTargetedTouch() const { return mTargeted; }
    bool swallowsTouches() const { return mSwallowTouches; }
    int touchPriority() const { return mTouchPriority; }
    // Priority of a standard handler.
    void setTouchPriority(int priority);

    bool isKeypadEnabled() const { return mKeypadEnabled; }
    void setKeypadEnabled(bool enabled);

    // Standard mode.
    virtual void onTouchesBegan(const std::vector<Touch*>& touches);
    virtual void onTouchesMoved(const std::vector<Touch*>& touches);
    virtual void onTouchesEnded(const std::vector<Touch*>& touches);
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches);

    // Targeted mode; return true from onTouchBegan to claim the touch.
    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    virtual void onTouchCancelled(Touch* touch);

    // A pointer moved over the window with no button down (desktop mice), in GL space.
    virtual void onHover(const Point& location);

    // The Android back and menu keys.
    virtual void onKeyBack();
    virtual void onKeyMenu();
    // A keyboard's Escape: the back key, unless the layer has an overlay of its own to close.
    virtual void onKeyEscape();
    // An arrow; true when the layer used it (the focus among the menu items then stays).
    virtual bool onKeyArrow(Key key);
    // Return with no menu item focused; true when the layer used it.
    virtual bool onKeySelect();
    // The keyboard's focus moved to `item` (to scroll it into view, say).
    virtual void onFocusMoved(MenuItem* item);

    void onEnter() override;
    void onExit() override;

private:
    void registerTouch();
    void unregisterTouch();
    // A registered layer registers again, so the dispatcher sees new touch settings.
    void refreshTouchRegistration();

    bool mTouchEnabled = false;
    bool mTargeted = false;
    bool mSwallowTouches = true;
    int mTouchPriority = 0;
    bool mKeypadEnabled = false;
};

} // namespace eng
