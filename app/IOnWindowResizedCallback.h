#pragma once

// A screen that lays itself out again when the window changes size (a phone turned, a window
// resized or made full screen). Called between two frames, once the director has the new size
// and the resource set has been chosen again for it.
class IOnWindowResizedCallback {
public:
    virtual void onWindowResized() = 0;

protected:
    ~IOnWindowResizedCallback() = default;
};
