/*
 * Turns picture paths into sprites and hands them to the sprite item, which takes care of the
 * rest.
 */
#include "engine/menus/MenuItemImage.h"

#include "engine/nodes/Sprite.h"

namespace eng {

MenuItemImage* MenuItemImage::create(const std::string& normalPath, const std::string& selectedPath,
                                     const std::string& disabledPath, Callback callback)
{
    return eng::create<MenuItemImage>(normalPath, selectedPath, disabledPath, std::move(callback));
}

MenuItemImage::MenuItemImage() = default;

bool MenuItemImage::init(const std::string& normalPath, const std::string& selectedPath,
                         const std::string& disabledPath, Callback callback)
{
    Sprite* normal = Sprite::create(normalPath);
    Sprite* selected = selectedPath.empty() ? nullptr : Sprite::create(selectedPath);
    Sprite* disabled = disabledPath.empty() ? nullptr : Sprite::create(disabledPath);
    // A null selected or disabled sprite is an error only when its path was given; with an empty
    // path it just means that look was not asked for. The normal picture is required.
    if (!normal || (!selectedPath.empty() && !selected) || (!disabledPath.empty() && !disabled))
        return false;
    return MenuItemSprite::init(normal, selected, disabled, std::move(callback));
}

} // namespace eng
