#pragma once

#include "engine/base/RefPtr.h"
#include "engine/director/TouchInput.h"

#include <map>
#include <vector>

namespace eng {

class Layer;
class Touch;

// Sends touch events to the layers that take touches. Targeted handlers are offered each touch
// first (lowest priority value first, the most recently registered first among equals); a touch
// one of them claims goes on to its claimers only, and a swallowing claim removes it from the set
// the standard handlers receive. Standard handlers then get the rest as one set (lowest priority
// value first, in the order they registered among equals). Layers register themselves while on
// stage with touches enabled. Layers are not retained, except during a dispatch.
class TouchDispatcher {
public:
    // Menus are served before the layers around them.
    static constexpr int kMenuPriority = -128;

    TouchDispatcher() = default;
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    void addStandardHandler(Layer* layer, int priority);
    void addTargetedHandler(Layer* layer, int priority, bool swallow);
    // Also drops the layer's claims.
    void removeHandler(Layer* layer);
    void removeAllHandlers();
    bool isRegistered(const Layer* layer) const;

    // `touches` are the fingers of one event, already in GL space.
    void dispatch(TouchPhase phase, const std::vector<Touch*>& touches);
    // A mouse pointer with no button down, in GL space: offered to every targeted handler (the
    // menus), which may show what lies under it.
    void hover(const Point& location);
    // Drops the claims on these fingers without telling anybody (they ended while input was
    // ignored).
    void forgetTouches(const std::vector<Touch*>& touches);

private:
    struct Handler {
        Layer* layer;
        int priority;
        bool targeted;
        bool swallow;
        unsigned long order;
    };
    struct Claim {
        Layer* layer;
        bool swallow;
    };

    // A handler as one dispatch serves it: its layer is held for the whole dispatch, as a
    // call-back may take any layer off the stage.
    struct Served {
        Handler handler;
        RefPtr<Layer> held;
    };

    void addHandler(const Handler& handler);
    // The handlers of one kind in serving order.
    std::vector<Served> snapshot(bool targeted) const;
    void dispatchTargeted(TouchPhase phase, const std::vector<Touch*>& touches, std::vector<Touch*>& rest);
    // A new finger goes to the targeted handlers in order until one that claims it swallows it;
    // true when one did.
    bool offerTouch(Touch* touch, const std::vector<Served>& handlers);
    // A moved, lifted or cancelled finger goes to the layers that claimed it; true when one of
    // them swallows it.
    bool deliverToClaims(TouchPhase phase, Touch* touch);

    std::vector<Handler> mHandlers;
    std::map<int, std::vector<Claim>> mClaims; // by touch id
    unsigned long mNextOrder = 0;
};

} // namespace eng
