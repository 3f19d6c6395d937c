#pragma once

#include "app/IOnWindowResizedCallback.h"
#include "engine/nodes/Layer.h"

namespace eng {
class Node;
class Scene;
} // namespace eng

// The first screen: the splash picture, the logo and "LOADING..." while the resource set loads
// in one blocking step; then the music starts (when switched on) and the main menu follows, or
// the game the last run left unfinished, paused.
class SplashScene : public eng::Layer, public IOnWindowResizedCallback {
public:
    // A new, initialised splash layer, or null when the layer cannot be built.
    static SplashScene* node();
    // The splash in a scene of its own, for the director's first run (our director runs scenes).
    static eng::Scene* scene();

    bool init() override;
    // The picture, the logo and "LOADING..." laid out again for the new window (and its set).
    void onWindowResized() override;
    // Once on screen: a frame's pause, so the splash is drawn, then the loading.
    void onEnterTransitionDidFinish() override;
    // Loads everything, starts the music when it is on and shows the main menu (or the saved game).
    void precacheCallback(eng::Node* sender);

    // The pause before the blocking load, so the splash is seen at least this long.
    static constexpr float kPrecacheDelaySec = 1.0f / 15.0f;

private:
    void layOut();
};
