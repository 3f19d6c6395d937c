#pragma once

#include "engine/base/RefPtr.h"
#include "engine/director/Key.h"

#include <vector>

namespace eng {

class MenuItem;
class Node;

// The keyboard's focus among the menu items on stage: the arrows move it to the nearest visible,
// enabled item of a shown, enabled menu in their direction (or a disabled one that says why it is
// closed, MenuItem::setRefusal), and Return activates it (or has it say why). The focused
// item shows selected, as under a finger or the mouse. Items on stage are found afresh on every
// key, so a screen needs to do nothing for its menus to be reached by keys.
class MenuFocus {
public:
    MenuFocus();
    ~MenuFocus();
    MenuFocus(const MenuFocus&) = delete;
    MenuFocus& operator=(const MenuFocus&) = delete;

    // Moves the focus from the focused item towards `key` (Up, Down, Left or Right); with no
    // item focused (or the focused one gone), focuses the first item in reading order. Returns
    // the focused item, or null when `stage` holds no item to focus.
    MenuItem* move(Node* stage, Key key);
    // Activates the focused item if it is still on `stage`, shown and enabled, or has a disabled
    // one say why it is closed; whether it did.
    bool choose(Node* stage);
    // The focused item while it is on `stage` and can be chosen, else null.
    MenuItem* focused(Node* stage) const;
    void clear();

    // Every item the focus can reach on `stage`, in reading order (top row first, left to right).
    static std::vector<MenuItem*> reachable(Node* stage);

private:
    RefPtr<MenuItem> mItem;
};

} // namespace eng
