/*
 * Offers each finger of an event to the targeted handlers one by one, then passes those not
 * swallowed to the standard handlers as one set. A finger's Began settles which layers claim it;
 * the claims are kept by finger id, and its later phases follow them until Ended or Cancelled
 * drops the entry. Call-backs may add or remove handlers meanwhile, so delivery works on copies
 * with the layers held, and touches check registration again before a layer is called.
 */
#include "engine/director/TouchDispatcher.h"

#include "engine/nodes/Layer.h"
#include "engine/nodes/Touch.h"

#include <algorithm>

namespace eng {

// A layer has at most one registration: adding it again replaces the old one, whichever kind it
// was, and drops the claims it had on fingers still down.
void TouchDispatcher::addHandler(const Handler& handler)
{
    removeHandler(handler.layer);
    mHandlers.push_back(handler);
}

void TouchDispatcher::addStandardHandler(Layer* layer, int priority)
{
    if (layer)
        addHandler({layer, priority, false, false, mNextOrder++});
}

void TouchDispatcher::addTargetedHandler(Layer* layer, int priority, bool swallow)
{
    if (layer)
        addHandler({layer, priority, true, swallow, mNextOrder++});
}

void TouchDispatcher::removeHandler(Layer* layer)
{
    mHandlers.erase(std::remove_if(mHandlers.begin(), mHandlers.end(),
                                   [layer](const Handler& h) { return h.layer == layer; }),
                    mHandlers.end());
    // A finger's entry stays even when its list becomes empty; deliverToClaims then reaches no
    // layer and returns false, so the finger goes to the standard handlers.
    for (auto& [id, claims] : mClaims) {
        (void)id;
        claims.erase(std::remove_if(claims.begin(), claims.end(), [layer](const Claim& c) { return c.layer == layer; }),
                     claims.end());
    }
}

void TouchDispatcher::removeAllHandlers()
{
    mHandlers.clear();
    mClaims.clear();
}

bool TouchDispatcher::isRegistered(const Layer* layer) const
{
    return std::any_of(mHandlers.begin(), mHandlers.end(), [layer](const Handler& h) { return h.layer == layer; });
}

std::vector<TouchDispatcher::Served> TouchDispatcher::snapshot(bool targeted) const
{
    std::vector<Handler> handlers;
    for (const Handler& h : mHandlers) {
        if (h.targeted == targeted)
            handlers.push_back(h);
    }
    // Targeted: the most recent first among equals, so a menu added on top is served first.
    std::stable_sort(handlers.begin(), handlers.end(), [targeted](const Handler& a, const Handler& b) {
        // With equal priority and orders 3 and 5, targeted handlers come out as 5, 3 and standard
        // ones as 3, 5; a priority of -128 goes before 0 either way.
        if (a.priority != b.priority)
            return a.priority < b.priority;
        return targeted ? a.order > b.order : a.order < b.order;
    });
    std::vector<Served> served;
    served.reserve(handlers.size());
    for (const Handler& h : handlers)
        served.push_back({h, RefPtr<Layer>(h.layer)});
    return served;
}

void TouchDispatcher::dispatch(TouchPhase phase, const std::vector<Touch*>& touches)
{
    std::vector<Touch*> rest;
    dispatchTargeted(phase, touches, rest);
    if (rest.empty())
        return;
    // Taken after the targeted pass, so it reflects the handlers those call-backs added or
    // removed.
    const std::vector<Served> handlers = snapshot(false);
    for (const Served& served : handlers) {
        const Handler& h = served.handler;
        // An earlier handler may have taken this one off stage.
        if (!isRegistered(h.layer))
            continue;
        switch (phase) {
        case TouchPhase::Began: h.layer->onTouchesBegan(rest); break;
        case TouchPhase::Moved: h.layer->onTouchesMoved(rest); break;
        case TouchPhase::Ended: h.layer->onTouchesEnded(rest); break;
        case TouchPhase::Cancelled: h.layer->onTouchesCancelled(rest); break;
        }
    }
}

void TouchDispatcher::dispatchTargeted(TouchPhase phase, const std::vector<Touch*>& touches, std::vector<Touch*>& rest)
{
    // Needed for the later phases too, where the list itself goes unused: its references keep the
    // claimers alive while deliverToClaims calls them through plain pointers.
    const std::vector<Served> handlers = snapshot(true);
    for (Touch* touch : touches) {
        const bool swallowed = phase == TouchPhase::Began ? offerTouch(touch, handlers) : deliverToClaims(phase, touch);
        if (!swallowed)
            rest.push_back(touch);
    }
}

bool TouchDispatcher::offerTouch(Touch* touch, const std::vector<Served>& handlers)
{
    // A finger id starts afresh: whatever an earlier finger with this id left is gone.
    mClaims.erase(touch->id());
    for (const Served& served : handlers) {
        const Handler& h = served.handler;
        if (!isRegistered(h.layer) || !h.layer->onTouchBegan(touch))
            continue;
        // The claim counts only if the claimer is still on stage after its call-back.
        if (isRegistered(h.layer))
            mClaims[touch->id()].push_back({h.layer, h.swallow});
        // Without a swallow the offer goes on, so one finger can gather several claims: a
        // non-swallowing claimer followed by a swallowing one leaves two entries, and the handlers
        // after them are not asked.
        if (h.swallow)
            return true;
    }
    return false;
}

bool TouchDispatcher::deliverToClaims(TouchPhase phase, Touch* touch)
{
    auto found = mClaims.find(touch->id());
    if (found == mClaims.end())
        return false;
    bool swallowed = false;
    // A copy, as the call-backs may drop claims (a claimer leaving the stage).
    const std::vector<Claim> claims = found->second;
    for (const Claim& claim : claims) {
        // Counted before the registration check, so a swallowing claimer that an earlier call-back
        // removed still keeps this event from the standard handlers.
        swallowed = swallowed || claim.swallow;
        if (!isRegistered(claim.layer))
            continue;
        switch (phase) {
        case TouchPhase::Moved: claim.layer->onTouchMoved(touch); break;
        case TouchPhase::Ended: claim.layer->onTouchEnded(touch); break;
        case TouchPhase::Cancelled: claim.layer->onTouchCancelled(touch); break;
        case TouchPhase::Began: break;
        }
    }
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
        mClaims.erase(touch->id());
    return swallowed;
}

void TouchDispatcher::hover(const Point& location)
{
    for (const Served& served : snapshot(true))
        served.held->onHover(location);
}

void TouchDispatcher::forgetTouches(const std::vector<Touch*>& touches)
{
    // Should such an id still report a move, no claim is found and it goes to the standard
    // handlers.
    for (const Touch* touch : touches)
        mClaims.erase(touch->id());
}

} // namespace eng
