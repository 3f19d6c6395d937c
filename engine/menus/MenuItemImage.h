#pragma once

#include "engine/menus/MenuItemSprite.h"

#include <string>

namespace eng {

// A sprite item whose looks are pictures named by their relative asset paths. An empty path
// means no such look (it falls back to the normal one).
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normalPath, const std::string& selectedPath = std::string(),
                                 const std::string& disabledPath = std::string(), Callback callback = nullptr);

    // Fails when a named picture cannot be loaded (the texture cache names it on stderr).
    bool init(const std::string& normalPath, const std::string& selectedPath, const std::string& disabledPath,
              Callback callback);
    using MenuItemSprite::init;

    MenuItemImage();
};

} // namespace eng
