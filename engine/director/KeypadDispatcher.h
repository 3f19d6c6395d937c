#pragma once

#include "engine/director/Key.h"

#include <vector>

namespace eng {

class Layer;

// Sends the back and menu keys to every registered layer, in the order they registered. Layers
// register themselves while on stage with the keypad enabled.
class KeypadDispatcher {
public:
    KeypadDispatcher() = default;
    KeypadDispatcher(const KeypadDispatcher&) = delete;
    KeypadDispatcher& operator=(const KeypadDispatcher&) = delete;

    void addHandler(Layer* layer);
    void removeHandler(Layer* layer);
    void removeAllHandlers();
    bool isRegistered(const Layer* layer) const;

    void dispatch(Key key);

private:
    std::vector<Layer*> mHandlers;
};

} // namespace eng
