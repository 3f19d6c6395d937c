#pragma once

#include "engine/menus/MenuItem.h"

#include <initializer_list>
#include <string>

namespace eng {
class Menu;
class MenuItemLabel;
} // namespace eng

// The small pieces the menu screens are built from: label items, captions and blank cells of
// tables, and the "BACK" button in the bottom-right corner.
class MenuCells {
public:
    // A label item of `text` in `font` that calls `callback`; null when the font is missing.
    static eng::MenuItemLabel* labelItem(const std::string& text, const char* font, eng::MenuItem::Callback callback);
    // A table caption: a label item without target, disabled, white whether enabled or not (so it
    // does not look greyed) and never claiming a touch.
    static eng::MenuItemLabel* caption(const std::string& text, const char* font);
    // An empty table cell: a disabled item whose label is one space.
    static eng::MenuItemLabel* blank(const char* font);
    // Adds the items in order; the menu keeps them in that order. False (adding none) when one
    // of them is null, so a table never loses a cell and shifts its columns.
    static bool addItems(eng::Menu* menu, std::initializer_list<eng::MenuItem*> items);

    // "BACK" in the set's medium font, white, alone in a menu of its own, in the bottom-right
    // corner with a margin of a tenth of its height. Null when it cannot be built.
    static eng::Menu* backButton(eng::MenuItem::Callback callback);
};
