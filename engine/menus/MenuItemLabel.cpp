#include "engine/menus/MenuItemLabel.h"

#include "engine/actions/ScaleActions.h"
#include "engine/nodes/LabelBitmap.h"

namespace eng {

MenuItemLabel* MenuItemLabel::create(LabelBitmap* label, Callback callback)
{
    return eng::create<MenuItemLabel>(label, std::move(callback));
}

MenuItemLabel::MenuItemLabel() = default;

bool MenuItemLabel::init(LabelBitmap* label, Callback callback)
{
    if (!label || !MenuItem::init(std::move(callback)))
        return false;
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(LabelBitmap* label)
{
    if (!label || label == mLabel)
        return;
    if (mLabel)
        removeChild(mLabel, true);
    mLabel = label;
    // The label fills the item from its bottom-left corner, so a zoom grows it about the middle.
    label->setAnchorPoint(Point());
    label->setPosition(Point());
    addChild(label);
    setContentSize(label->contentSize());
    applyColor();
    label->setOpacity(opacity());
}

const std::string& MenuItemLabel::string() const
{
    return mLabel->string();
}

void MenuItemLabel::setString(const std::string& text)
{
    mLabel->setString(text);
    setContentSize(mLabel->contentSize());
}

void MenuItemLabel::applyColor()
{
    if (mLabel)
        mLabel->setColor(isEnabled() ? color() : mDisabledColor);
}

void MenuItemLabel::setColor(const RgbColor& color)
{
    MenuItem::setColor(color);
    applyColor();
}

void MenuItemLabel::setDisabledColor(const RgbColor& color)
{
    mDisabledColor = color;
    applyColor();
}

void MenuItemLabel::setOpacity(std::uint8_t opacity)
{
    MenuItem::setOpacity(opacity);
    if (mLabel)
        mLabel->setOpacity(opacity);
}

void MenuItemLabel::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    applyColor();
}

void MenuItemLabel::zoomTo(float scale)
{
    ScaleTo* zoom = ScaleTo::create(kZoomSec, scale);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

void MenuItemLabel::selected()
{
    MenuItem::selected();
    if (!isEnabled() && !refuses())
        return;
    // A zoom still running means the scale is on its way and not the one to come back to.
    if (actionByTag(kZoomActionTag))
        stopActionByTag(kZoomActionTag);
    else
        mOriginalScale = scale();
    zoomTo(mOriginalScale * kSelectedScale);
    mZoomed = true;
}

void MenuItemLabel::unselected()
{
    MenuItem::unselected();
    // Even when disabled meanwhile: a grown item must not stay grown.
    if (!mZoomed)
        return;
    mZoomed = false;
    stopActionByTag(kZoomActionTag);
    zoomTo(mOriginalScale);
}

void MenuItemLabel::activate()
{
    if (!isEnabled())
        return;
    // The callback sees the item at rest, e.g. to change its text.
    if (mZoomed || actionByTag(kZoomActionTag)) {
        stopActionByTag(kZoomActionTag);
        setScale(mOriginalScale);
        mZoomed = false;
    }
    MenuItem::activate();
}

} // namespace eng
