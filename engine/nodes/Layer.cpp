#include "engine/nodes/Layer.h"

#include "engine/director/Director.h"

namespace eng {

Layer* Layer::create()
{
    return eng::create<Layer>();
}

bool Layer::init()
{
    if (!Node::init())
        return false;
    setContentSize(Director::shared().winSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled)
{
    if (mTouchEnabled == enabled)
        return;
    mTouchEnabled = enabled;
    if (!isRunning())
        return;
    if (enabled)
        registerTouch();
    else
        unregisterTouch();
}

void Layer::setTargetedTouch(bool swallow, int priority)
{
    // Targeted mode stays on from here, as no method of the class resets the flag.
    mTargeted = true;
    mSwallowTouches = swallow;
    mTouchPriority = priority;
    refreshTouchRegistration();
}

void Layer::setTouchPriority(int priority)
{
    mTouchPriority = priority;
    refreshTouchRegistration();
}

void Layer::refreshTouchRegistration()
{
    // With touches off or the layer off stage there is nothing to redo, since the next
    // registerTouch reads the new settings.
    if (mTouchEnabled && isRunning()) {
        unregisterTouch();
        registerTouch();
    }
}

void Layer::setKeypadEnabled(bool enabled)
{
    // An unchanged value stops here, so a running layer is not added as a handler twice.
    if (mKeypadEnabled == enabled)
        return;
    mKeypadEnabled = enabled;
    if (!isRunning())
        return;
    if (enabled)
        Director::shared().keypadDispatcher().addHandler(this);
    else
        Director::shared().keypadDispatcher().removeHandler(this);
}

void Layer::registerTouch()
{
    TouchDispatcher& dispatcher = Director::shared().touchDispatcher();
    if (mTargeted)
        dispatcher.addTargetedHandler(this, mTouchPriority, mSwallowTouches);
    else
        dispatcher.addStandardHandler(this, mTouchPriority);
}

void Layer::unregisterTouch()
{
    Director::shared().touchDispatcher().removeHandler(this);
}

void Layer::onEnter()
{
    // Handlers first, as the children that enter next may register theirs on top.
    if (mTouchEnabled)
        registerTouch();
    if (mKeypadEnabled)
        Director::shared().keypadDispatcher().addHandler(this);
    Node::onEnter();
}

void Layer::onExit()
{
    if (mTouchEnabled)
        unregisterTouch();
    if (mKeypadEnabled)
        Director::shared().keypadDispatcher().removeHandler(this);
    Node::onExit();
}

void Layer::onTouchesBegan(const std::vector<Touch*>&) {}
void Layer::onTouchesMoved(const std::vector<Touch*>&) {}
void Layer::onTouchesEnded(const std::vector<Touch*>&) {}
void Layer::onTouchesCancelled(const std::vector<Touch*>&) {}

bool Layer::onTouchBegan(Touch*)
{
    // A touch stays unclaimed unless a subclass overrides this.
    return false;
}

void Layer::onTouchMoved(Touch*) {}
void Layer::onTouchEnded(Touch*) {}
void Layer::onTouchCancelled(Touch*) {}
void Layer::onHover(const Point&) {}
void Layer::onKeyBack() {}
void Layer::onKeyMenu() {}
void Layer::onKeyEscape()
{
    onKeyBack();
}
bool Layer::onKeyArrow(Key)
{
    return false;
}
bool Layer::onKeySelect()
{
    return false;
}
void Layer::onFocusMoved(MenuItem*) {}

} // namespace eng
