#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Action;
class Renderer;
class Touch;

// A node of the scene tree. A parent retains its children; `parent()` is a non-owning back
// pointer. Position is the anchor point's place in the parent's space; rotation is in degrees,
// clockwise. A node is "running" (on stage) between onEnter and onExit; off stage its updates,
// timers and actions stand still. Every setter of something drawn tells the director when the
// value really changes and the node is on stage, so a frame that changes nothing draws nothing.
class Node : public Ref {
public:
    static Node* create();
    virtual bool init();

    // --- geometry ---
    const Point& position() const { return mPosition; }
    virtual void setPosition(const Point& position);
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    // In unit coordinates of the content size: (0, 0) bottom-left, (1, 1) top-right.
    const Point& anchorPoint() const { return mAnchorPoint; }
    virtual void setAnchorPoint(const Point& anchor);
    Point anchorPointInPoints() const;
    const Size& contentSize() const { return mContentSize; }
    virtual void setContentSize(const Size& size);
    float scaleX() const { return mScaleX; }
    float scaleY() const { return mScaleY; }
    // The uniform scale; meaningful when both axes agree (returns scaleX otherwise).
    float scale() const { return mScaleX; }
    virtual void setScaleX(float scale);
    virtual void setScaleY(float scale);
    void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    float rotation() const { return mRotation; }
    virtual void setRotation(float degreesClockwise);

    bool isVisible() const { return mVisible; }
    virtual void setVisible(bool visible);

    // --- colour and opacity: stored here so actions can tint and fade any node ---
    virtual void setColor(const RgbColor& color);
    virtual RgbColor color() const { return mColor; }
    virtual void setOpacity(std::uint8_t opacity);
    virtual std::uint8_t opacity() const { return mOpacity; }

    // --- identity ---
    int tag() const { return mTag; }
    void setTag(int tag) { mTag = tag; }
    void* userData() const { return mUserData; }
    void setUserData(void* data) { mUserData = data; }
    int zOrder() const { return mZOrder; }

    // --- tree ---
    Node* parent() const { return mParent; }
    // Ordered by z-order, then by the order they were added (or last reordered).
    const std::vector<Node*>& children() const { return mChildren; }
    std::size_t childrenCount() const { return mChildren.size(); }
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    // Clean-up stops the child's actions and timers (recursively); without it they survive and
    // run again when the child is added somewhere on stage.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    // The first child with that tag, or nullptr.
    Node* childByTag(int tag) const;
    // New z-order; the child goes after its new equals.
    virtual void reorderChild(Node* child, int zOrder);

    // --- transforms ---
    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Point convertToNodeSpace(const Point& worldPoint) const;
    Point convertToWorldSpace(const Point& nodePoint) const;
    // Node space measured from the anchor point instead of the bottom-left corner.
    Point convertToNodeSpaceAR(const Point& worldPoint) const;
    // A touch's GL location in this node's space.
    Point convertTouchToNodeSpace(const Touch* touch) const;
    // The content rectangle in the parent's space (axis-aligned bounds after the transform).
    Rect boundingBox() const;

    // --- stage life ---
    bool isRunning() const { return mRunning; }
    // Entering the stage resumes updates and actions; subclasses call the base first.
    virtual void onEnter();
    // Called when a scene transition into this node's scene has finished (or at once when no
    // transition is involved).
    virtual void onEnterTransitionDidFinish();
    // Leaving the stage pauses updates and actions; subclasses call the base.
    virtual void onExit();
    // Stops actions and timers of this node and its descendants.
    virtual void cleanup();

    // --- per-frame update and timers ---
    // update(dtSeconds) once per frame; lower priority values run first.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    virtual void update(float dtSeconds);
    // Calls `callback` every `intervalSec` seconds (every frame for 0) with the time since its
    // last call. A key already in use on this node replaces that timer.
    void schedule(std::function<void(float)> callback, float intervalSec, const std::string& key);
    // Calls `callback` once after `delaySec`.
    void scheduleOnce(std::function<void(float)> callback, float delaySec, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllSelectors();

    // Pauses or resumes this node's updates, timers and actions; its children are not touched.
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // --- actions ---
    // Starts the action on this node; the action manager retains both until the action ends.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* actionByTag(int tag) const;
    std::size_t numberOfRunningActions() const;

    // --- drawing ---
    // Skips invisible nodes; visits children with z < 0, then draw(), then the others.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    // Draws this node alone; the default draws nothing.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);
    // What this node shows has changed: on stage, the next frame draws. The setters call it;
    // subclasses call it when other state of theirs that draw() reads changes.
    void markChanged() const;

    Node();

protected:
    ~Node() override;

private:
    void insertChild(Node* child, int zOrder);
    void detachChild(Node* child, bool cleanup);
    // Calls visit on each child there is now, all of them retained meanwhile, so a hook that
    // removes siblings cannot free one under our feet.
    template <class Visit>
    void forEachChildRetained(Visit visit);

    Point mPosition;
    Point mAnchorPoint;
    Size mContentSize;
    float mScaleX = 1.0f;
    float mScaleY = 1.0f;
    float mRotation = 0.0f;
    bool mVisible = true;
    RgbColor mColor = RgbColor::white();
    std::uint8_t mOpacity = 255;
    int mTag = -1;
    void* mUserData = nullptr;
    int mZOrder = 0;
    unsigned long mOrderOfArrival = 0; // among the parent's children with the same z-order
    unsigned long mNextChildOrder = 0;
    Node* mParent = nullptr;
    std::vector<Node*> mChildren; // retained by hand: children() hands the game plain pointers
    bool mRunning = false;
    // Paused by pauseSchedulerAndActions() or by being off stage; new updates, timers and
    // actions start in this state.
    bool mPaused = true;
};

} // namespace eng
