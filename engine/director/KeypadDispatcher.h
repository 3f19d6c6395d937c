#pragma once

#include "engine/director/Key.h"
#include "engine/menus/MenuFocus.h"

#include <vector>

namespace eng {

class Layer;
class Node;

// Sends the back, menu and Escape keys to every registered layer, in the order they registered.
// An arrow goes to the first layer that takes it (the board pans, the tutorial pages), else it
// moves the keyboard's focus among the menu items on stage; Return chooses the focused item, or
// goes to the first layer that takes it. Layers register themselves while on stage with the
// keypad enabled.
class KeypadDispatcher {
public:
    KeypadDispatcher() = default;
    KeypadDispatcher(const KeypadDispatcher&) = delete;
    KeypadDispatcher& operator=(const KeypadDispatcher&) = delete;

    void addHandler(Layer* layer);
    void removeHandler(Layer* layer);
    void removeAllHandlers();
    bool isRegistered(const Layer* layer) const;

    // `stage` is the running scene, where the focus looks for menu items.
    void dispatch(Key key, Node* stage = nullptr);

    MenuFocus& focus() { return mFocus; }

private:
    std::vector<Layer*> mHandlers;
    MenuFocus mFocus;
};

} // namespace eng
