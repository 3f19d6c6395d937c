#include "engine/nodes/Node.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/nodes/Touch.h"

#include <algorithm>

namespace eng {
namespace {

constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;

} // namespace

Node* Node::create()
{
    return eng::create<Node>();
}

Node::Node() = default;

Node::~Node()
{
    // A node is only destroyed when nobody retains it: the action manager holds none of its
    // actions then, but timers and updates do not retain their node.
    Director::shared().scheduler().unscheduleAllForTarget(this);
    // A child that somebody else retains outlives this node, so its parent pointer is cleared
    // before the reference is given up.
    for (Node* child : mChildren) {
        child->mParent = nullptr;
        child->release();
    }
}

bool Node::init()
{
    return true;
}

// --- geometry ------------------------------------------------------------------------------------

void Node::setPosition(const Point& position)
{
    if (mPosition == position)
        return;
    mPosition = position;
    markChanged();
}

void Node::setAnchorPoint(const Point& anchor)
{
    if (mAnchorPoint == anchor)
        return;
    mAnchorPoint = anchor;
    markChanged();
}

Point Node::anchorPointInPoints() const
{
    return {mAnchorPoint.x * mContentSize.width, mAnchorPoint.y * mContentSize.height};
}

void Node::setContentSize(const Size& size)
{
    if (mContentSize == size)
        return;
    mContentSize = size;
    markChanged();
}

void Node::setScaleX(float scale)
{
    if (mScaleX == scale)
        return;
    mScaleX = scale;
    markChanged();
}

void Node::setScaleY(float scale)
{
    if (mScaleY == scale)
        return;
    mScaleY = scale;
    markChanged();
}

void Node::setScale(float scale)
{
    setScaleX(scale);
    setScaleY(scale);
}

void Node::setScale(float scaleX, float scaleY)
{
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setRotation(float degreesClockwise)
{
    if (mRotation == degreesClockwise)
        return;
    mRotation = degreesClockwise;
    markChanged();
}

void Node::setVisible(bool visible)
{
    if (mVisible == visible)
        return;
    mVisible = visible;
    markChanged();
}

void Node::setColor(const RgbColor& color)
{
    if (mColor == color)
        return;
    mColor = color;
    markChanged();
}

void Node::setOpacity(std::uint8_t opacity)
{
    if (mOpacity == opacity)
        return;
    mOpacity = opacity;
    markChanged();
}

// --- tree ----------------------------------------------------------------------------------------

void Node::addChild(Node* child)
{
    // The child keeps the z-order and tag it already has. A null child is passed on with stand-by
    // values, so that the full overload reports it.
    addChild(child, child ? child->mZOrder : 0, child ? child->mTag : -1);
}

void Node::addChild(Node* child, int zOrder)
{
    addChild(child, zOrder, child ? child->mTag : -1);
}

void Node::addChild(Node* child, int zOrder, int tag)
{
    if (!child) {
        logError("addChild: the child is null; create it before adding it");
        return;
    }
    if (child->mParent) {
        logError("addChild: the child already has a parent; remove it from there first");
        return;
    }
    if (child == this) {
        logError("addChild: a node cannot be its own child");
        return;
    }
    for (const Node* up = this; up; up = up->mParent) {
        if (up == child) {
            logError("addChild: the child is an ancestor of this node; that would make a cycle");
            return;
        }
    }
    child->retain();
    child->mTag = tag;
    insertChild(child, zOrder);
    child->mParent = this;
    markChanged();
    if (mRunning) {
        child->onEnter();
        // The child may have been removed again by its own onEnter.
        if (child->mParent == this && child->mRunning)
            child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int zOrder)
{
    child->mZOrder = zOrder;
    // The growing counter settles ties: children added with z-orders 0, 1, 0 are kept as first,
    // third, second, so the later of two equals is drawn on top.
    child->mOrderOfArrival = mNextChildOrder++;
    // The list is already sorted, so a binary search finds the place and no full sort is needed.
    auto it = std::upper_bound(mChildren.begin(), mChildren.end(), child, [](const Node* a, const Node* b) {
        return a->mZOrder < b->mZOrder || (a->mZOrder == b->mZOrder && a->mOrderOfArrival < b->mOrderOfArrival);
    });
    mChildren.insert(it, child);
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child || child->mParent != this)
        return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup)
{
    // Keep the child alive through its hooks even if they drop other references.
    const RefPtr<Node> keep(child);
    markChanged();
    if (mRunning && child->mRunning)
        child->onExit();
    if (cleanup)
        child->cleanup();
    // The hooks may have moved the child already.
    if (child->mParent == this) {
        auto it = std::find(mChildren.begin(), mChildren.end(), child);
        if (it != mChildren.end()) {
            mChildren.erase(it);
            child->mParent = nullptr;
            child->release(); // the reference addChild took
        }
    }
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* child = childByTag(tag))
        removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup)
{
    // Takes the last child afresh each time, so children removed by a hook along the way do no
    // harm, and erasing at the end moves no other elements.
    while (!mChildren.empty())
        detachChild(mChildren.back(), cleanup);
}

void Node::removeFromParent(bool cleanup)
{
    if (mParent)
        mParent->removeChild(this, cleanup);
}

Node* Node::childByTag(int tag) const
{
    // Tags need not be unique; the first match in drawing order is returned.
    for (Node* child : mChildren) {
        if (child->mTag == tag)
            return child;
    }
    return nullptr;
}

void Node::reorderChild(Node* child, int zOrder)
{
    if (!child || child->mParent != this)
        return;
    const auto was = std::find(mChildren.begin(), mChildren.end(), child);
    const auto wasIndex = was - mChildren.begin();
    const int wasZOrder = child->mZOrder;
    mChildren.erase(was);
    insertChild(child, zOrder);
    // Drawn in the same place among its siblings, it looks the same.
    if (zOrder != wasZOrder || mChildren[static_cast<std::size_t>(wasIndex)] != child)
        markChanged();
}

// Calls visit on a snapshot of the children that holds a reference to each, so hooks can add or
// remove children without upsetting the loop or destroying a child still to come. Children may
// have left since the snapshot, so visitors that care check the parent themselves.
template <class Visit>
void Node::forEachChildRetained(Visit visit)
{
    const std::vector<RefPtr<Node>> children(mChildren.begin(), mChildren.end());
    for (const RefPtr<Node>& child : children)
        visit(child.get());
}

void Node::markChanged() const
{
    if (mRunning)
        Director::shared().markStageChanged();
}

// --- transforms ----------------------------------------------------------------------------------

AffineTransform Node::nodeToParentTransform() const
{
    // Parent space <- position <- rotation <- scale <- anchor at the origin.
    const Point anchor = anchorPointInPoints();
    // Each concat adds a step that acts on a point before those already in t. With position (100,
    // 50), scale 2 and the anchor at (10, 10), the point (15, 10) becomes (5, 0), then (10, 0),
    // then (110, 50). The anchor point itself lands on the position.
    AffineTransform t = AffineTransform::translation(mPosition.x, mPosition.y);
    // The angle is kept in clockwise degrees, hence the minus sign. Steps that would change
    // nothing are skipped.
    if (mRotation != 0.0f)
        t = t.concat(AffineTransform::rotation(-mRotation * kDegreesToRadians));
    if (mScaleX != 1.0f || mScaleY != 1.0f)
        t = t.concat(AffineTransform::scale(mScaleX, mScaleY));
    if (anchor != Point())
        t = t.concat(AffineTransform::translation(-anchor.x, -anchor.y));
    return t;
}

AffineTransform Node::parentToNodeTransform() const
{
    return nodeToParentTransform().inverted();
}

AffineTransform Node::nodeToWorldTransform() const
{
    AffineTransform t = nodeToParentTransform();
    // Each ancestor's transform goes on the left, so it acts after those of the nodes below it.
    for (const Node* up = mParent; up; up = up->mParent)
        t = up->nodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::worldToNodeTransform() const
{
    return nodeToWorldTransform().inverted();
}

Point Node::convertToNodeSpace(const Point& worldPoint) const
{
    return worldToNodeTransform().apply(worldPoint);
}

Point Node::convertToWorldSpace(const Point& nodePoint) const
{
    return nodeToWorldTransform().apply(nodePoint);
}

Point Node::convertToNodeSpaceAR(const Point& worldPoint) const
{
    // The result is measured from the anchor point instead of the bottom-left corner.
    return convertToNodeSpace(worldPoint) - anchorPointInPoints();
}

Point Node::convertTouchToNodeSpace(const Touch* touch) const
{
    // A null touch gives the origin.
    return touch ? convertToNodeSpace(touch->location()) : Point();
}

Rect Node::boundingBox() const
{
    // Covers this node's own content size in the parent's space; children that reach outside it do
    // not count.
    return nodeToParentTransform().apply(Rect(Point(), mContentSize));
}

// --- stage life ----------------------------------------------------------------------------------

void Node::onEnter()
{
    // Set before the children are walked, so a child added by a hook enters through addChild
    // straight away. The check on mRunning below then keeps a child from entering twice.
    mRunning = true;
    resumeSchedulerAndActions();
    forEachChildRetained([this](Node* child) {
        if (child->mParent == this && !child->mRunning)
            child->onEnter();
    });
}

void Node::onEnterTransitionDidFinish()
{
    forEachChildRetained([this](Node* child) {
        if (child->mParent == this && child->mRunning)
            child->onEnterTransitionDidFinish();
    });
}

void Node::onExit()
{
    pauseSchedulerAndActions();
    // Cleared before the children leave, so a child added by one of their hooks does not enter a
    // node that is going off stage.
    mRunning = false;
    forEachChildRetained([this](Node* child) {
        if (child->mParent == this && child->mRunning)
            child->onExit();
    });
}

void Node::cleanup()
{
    stopAllActions();
    unscheduleAllSelectors();
    // Goes through the whole subtree, whether or not the children are running.
    forEachChildRetained([](Node* child) { child->cleanup(); });
}

// --- updates and timers --------------------------------------------------------------------------

void Node::scheduleUpdate(int priority)
{
    // Passing mPaused makes an update asked for while the node is paused wait until
    // resumeSchedulerAndActions. The timers and actions below do the same.
    Director::shared().scheduler().scheduleUpdate(this, priority, mPaused);
}

void Node::unscheduleUpdate()
{
    Director::shared().scheduler().unscheduleUpdate(this);
}

void Node::update(float dtSeconds)
{
    (void)dtSeconds;
}

void Node::schedule(std::function<void(float)> callback, float intervalSec, const std::string& key)
{
    Director::shared().scheduler().schedule(std::move(callback), this, key, intervalSec, Scheduler::kRepeatForever,
                                            0.0f, mPaused);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delaySec, const std::string& key)
{
    // A repeat count of 0 with the delay gives a single call after delaySec, where schedule has no
    // delay and repeats forever.
    Director::shared().scheduler().schedule(std::move(callback), this, key, 0.0f, 0, delaySec, mPaused);
}

void Node::unschedule(const std::string& key)
{
    Director::shared().scheduler().unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const
{
    return Director::shared().scheduler().isScheduled(this, key);
}

void Node::unscheduleAllSelectors()
{
    Director::shared().scheduler().unscheduleAllForTarget(this);
}

void Node::pauseSchedulerAndActions()
{
    // The flag is kept as well as telling the managers, since it also decides how timers and
    // actions added later start out.
    mPaused = true;
    Director::shared().scheduler().pauseTarget(this);
    Director::shared().actionManager().pauseTarget(this);
}

void Node::resumeSchedulerAndActions()
{
    mPaused = false;
    Director::shared().scheduler().resumeTarget(this);
    Director::shared().actionManager().resumeTarget(this);
}

// --- actions -------------------------------------------------------------------------------------

Action* Node::runAction(Action* action)
{
    if (!action) {
        logError("runAction: the action is null; create it before running it");
        return nullptr;
    }
    Director::shared().actionManager().addAction(action, this, mPaused);
    return action;
}

void Node::stopAllActions()
{
    Director::shared().actionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action)
{
    // An action that runs on another node is left alone.
    if (action && action->target() == this)
        Director::shared().actionManager().removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    Director::shared().actionManager().removeActionByTag(tag, this);
}

Action* Node::actionByTag(int tag) const
{
    return Director::shared().actionManager().actionByTag(tag, this);
}

std::size_t Node::numberOfRunningActions() const
{
    return Director::shared().actionManager().numberOfRunningActionsInTarget(this);
}

// --- drawing -------------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld)
{
    // Hides the whole subtree, as the children are visited from here.
    if (!mVisible)
        return;
    const AffineTransform nodeToWorld = parentToWorld.concat(nodeToParentTransform());
    // Drawing must not change the tree; this runs every frame, so no copy of the children.
    std::size_t i = 0;
    // Children with a negative z-order come first in the sorted list and are drawn behind the
    // node. The index carries on into the second loop, so the rest, from 0 upwards, are drawn in
    // front of it.
    for (; i < mChildren.size() && mChildren[i]->mZOrder < 0; ++i)
        mChildren[i]->visit(renderer, nodeToWorld);
    draw(renderer, nodeToWorld);
    for (; i < mChildren.size(); ++i)
        mChildren[i]->visit(renderer, nodeToWorld);
}

void Node::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    (void)renderer;
    (void)nodeToWorld;
}

} // namespace eng
