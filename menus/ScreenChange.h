#pragma once

#include "engine/base/Ref.h"
#include "engine/nodes/Scene.h"
#include "menus/MenuBackground.h"

#include <type_traits>

// How the screens come and go: each screen is a layer in a scene of its own, built anew every
// time it is shown and swapped in with a short fade through white.
class ScreenChange {
public:
    static constexpr float kFadeSec = 0.25f;

    // A new scene holding a new, initialised `Screen` layer; the scene stays empty when the layer
    // cannot be built (the player then sees a blank screen rather than a crash). A menu screen
    // learns how to build itself again for a new window size.
    template <class Screen>
    static eng::Scene* sceneWith()
    {
        eng::Scene* scene = eng::Scene::create();
        if (!scene)
            return nullptr;
        if (Screen* layer = eng::create<Screen>()) {
            if constexpr (std::is_base_of_v<MenuBackground, Screen>)
                layer->setRebuild([]() -> MenuBackground* { return eng::create<Screen>(); });
            scene->addChild(layer);
        }
        return scene;
    }

    // The running scene replaced by `scene`, or `scene` pushed over it, through the fade.
    static void replaceWith(eng::Scene* scene);
    static void pushOver(eng::Scene* scene);

    // The game's own screens, which the menus start but do not build (the game scene is above
    // them and shows them in turn): the application object hands them over before the first
    // screen shows.
    struct GameScreens {
        eng::Scene* (*newGame)() = nullptr; // a game of the container's current level, mode and time
        eng::Scene* (*resumedGame)() = nullptr; // the game the last process left running, or null
    };
    static void useGameScreens(const GameScreens& screens);
    // A new game of the container's current level, mode and time replaces the running scene.
    static void startGame();
    // The game the last process left running, paused, in a new scene; null when none is kept.
    static eng::Scene* resumedGame();

private:
    static GameScreens sGameScreens;
};
