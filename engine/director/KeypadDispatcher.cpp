/*
 * Passes a key on to the registered layers by walking a copy of the list, so a handler may add or
 * remove layers during the walk; a layer added then waits for the next key.
 */
#include "engine/director/KeypadDispatcher.h"

#include "engine/base/RefPtr.h"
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

void KeypadDispatcher::dispatch(Key key)
{
    // Held, as a handler may replace the scene or remove other handlers' layers.
    const std::vector<RefPtr<Layer>> handlers(mHandlers.begin(), mHandlers.end());
    for (const RefPtr<Layer>& layer : handlers) {
        // Being in the copy is not enough: a handler called earlier in this walk may have removed
        // the layer.
        if (!isRegistered(layer.get()))
            continue;
        if (key == Key::Back)
            layer->onKeyBack();
        else
            layer->onKeyMenu();
    }
}

} // namespace eng
