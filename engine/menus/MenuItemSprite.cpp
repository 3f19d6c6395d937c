#include "engine/menus/MenuItemSprite.h"

namespace eng {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback)
{
    return eng::create<MenuItemSprite>(normal, selected, disabled, std::move(callback));
}

MenuItemSprite::MenuItemSprite() = default;

bool MenuItemSprite::init(Node* normal, Node* selected, Node* disabled, Callback callback)
{
    if (!normal || !MenuItem::init(std::move(callback)))
        return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// The slot is a reference to one of the three members, so assigning it updates the item itself.
// The image must have no parent yet, as addChild refuses one that has.
void MenuItemSprite::replaceImage(Node*& slot, Node* image)
{
    // Setting the same node again stops here; otherwise removeChild would clean it up and drop the
    // item's reference before it was added back.
    if (image == slot)
        return;
    if (slot)
        removeChild(slot, true);
    slot = image;
    if (image) {
        // The looks fill the item from its bottom-left corner.
        image->setAnchorPoint(Point());
        image->setPosition(Point());
        addChild(image);
    }
    updateLook();
}

void MenuItemSprite::setNormalImage(Node* image)
{
    if (!image)
        return;
    replaceImage(mNormal, image);
    setContentSize(image->contentSize());
}

void MenuItemSprite::setSelectedImage(Node* image)
{
    replaceImage(mSelected, image);
}

void MenuItemSprite::setDisabledImage(Node* image)
{
    replaceImage(mDisabled, image);
}

void MenuItemSprite::updateLook()
{
    // A disabled item is selected only by the keyboard's focus, when it can say why it is closed.
    Node* shown = mNormal;
    if (isSelected() && mSelected && (isEnabled() || refuses()))
        shown = mSelected;
    else if (!isEnabled() && mDisabled)
        shown = mDisabled;
    for (Node* look : {mNormal, mSelected, mDisabled}) {
        if (look)
            look->setVisible(look == shown);
    }
}

void MenuItemSprite::selected()
{
    MenuItem::selected();
    // Runs after the base call, so that the look is chosen from the state as that call leaves it.
    updateLook();
}

void MenuItemSprite::unselected()
{
    MenuItem::unselected();
    updateLook();
}

void MenuItemSprite::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    updateLook();
}

void MenuItemSprite::setColor(const RgbColor& color)
{
    MenuItem::setColor(color);
    for (Node* look : {mNormal, mSelected, mDisabled}) {
        if (look)
            look->setColor(color);
    }
}

void MenuItemSprite::setOpacity(std::uint8_t opacity)
{
    MenuItem::setOpacity(opacity);
    for (Node* look : {mNormal, mSelected, mDisabled}) {
        if (look)
            look->setOpacity(opacity);
    }
}

} // namespace eng
