#pragma once

#include "app/IOnWindowResizedCallback.h"
#include "engine/nodes/Layer.h"

#include <functional>

namespace eng {
class Sprite;
}

// The base of every menu screen and of the game summary: the set's full-screen picture behind
// the screen.
//
// A new window size builds the screen again: a new screen of the same kind takes this one's
// place in its scene, and takes over what the player would miss (the tutorial's page, the level
// list's scroll). Menus are cheap to build, and built for a size they are laid out as on a
// device of that size from the first frame.
class MenuBackground : public eng::Layer, public IOnWindowResizedCallback {
public:
    // How a new screen of this kind is made; ScreenChange gives it to every screen it builds.
    using Factory = std::function<MenuBackground*()>;
    void setRebuild(Factory factory) { mRebuild = std::move(factory); }

    // A screen without a factory keeps its layout.
    void onWindowResized() override;

    // Adds the background picture; always true. Screens call it first, so the picture is their
    // first child.
    bool setupBackground();
    // The set's splash picture centred on the window and stretched to cover it along each axis
    // (never shrunk); always true.
    bool createBackgroundSprite();

    // A sprite of `picture` centred on the window, scaled up on each axis to cover it (a smaller
    // picture is cropped by the window edges rather than shrunk). Null when the picture is missing.
    static eng::Sprite* coverWindowSprite(const char* picture);

protected:
    // The screen built for the new size takes over this one's state; the default takes none.
    virtual void takeOverFrom(const MenuBackground& previous);

private:
    Factory mRebuild;
};
