/*
 * Hands a key to the layers in mHandlers, in registration order, or to mFocus, which works on the
 * stage passed in. Select tries the focus first and the layers second; arrows go the other way
 * round. The list holds plain pointers, so a layer must be removed before it is destroyed.
 */
#include "engine/director/KeypadDispatcher.h"

#include "engine/base/RefPtr.h"
#include "engine/menus/MenuItem.h"
#include "engine/nodes/Layer.h"

#include <algorithm>

namespace eng {

void KeypadDispatcher::addHandler(Layer* layer)
{
    if (layer && !isRegistered(layer))
        mHandlers.push_back(layer);
}

void KeypadDispatcher::removeHandler(Layer* layer)
{
    mHandlers.erase(std::remove(mHandlers.begin(), mHandlers.end(), layer), mHandlers.end());
}

void KeypadDispatcher::removeAllHandlers()
{
    mHandlers.clear();
}

bool KeypadDispatcher::isRegistered(const Layer* layer) const
{
    return std::find(mHandlers.begin(), mHandlers.end(), layer) != mHandlers.end();
}

void KeypadDispatcher::dispatch(Key key, Node* stage)
{
    // Held, as a handler may replace the scene or remove other handlers' layers.
    const std::vector<RefPtr<Layer>> handlers(mHandlers.begin(), mHandlers.end());
    if (key == Key::Select && mFocus.choose(stage))
        return;
    for (const RefPtr<Layer>& layer : handlers) {
        // The copy keeps a layer alive, not registered: one removed by an earlier handler is
        // passed over, and one added meanwhile waits for the next key.
        if (!isRegistered(layer.get()))
            continue;
        switch (key) {
        case Key::Back: layer->onKeyBack(); break;
        case Key::Menu: layer->onKeyMenu(); break;
        case Key::Escape: layer->onKeyEscape(); break;
        case Key::Select:
            if (layer->onKeySelect())
                return;
            break;
        default:
            if (layer->onKeyArrow(key))
                return;
            break;
        }
    }
    if (isArrow(key)) {
        // Reached only when no layer took the arrow.
        if (MenuItem* item = mFocus.move(stage, key))
            for (const RefPtr<Layer>& layer : handlers)
                if (isRegistered(layer.get()))
                    layer->onFocusMoved(item);
    }
}

} // namespace eng
