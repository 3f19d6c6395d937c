#pragma once

#include "app/IOnWindowResizedCallback.h"
#include "engine/nodes/Layer.h"
#include "engine/store/KeyValueStore.h"

#include <string>

// Tells the player, over whatever screen is on show, that the game's progress cannot be kept and
// why, in words: the settings store's trouble (a full disk or browser storage, storage refused, a
// private window, a file that takes no writes). Shown for a few seconds at the foot of the
// screen, through screen changes (the director's overlay) and laid out again when the window
// changes size; the store tells each kind once.
class SaveTroubleNotice : public eng::Layer, public IOnWindowResizedCallback {
public:
    static constexpr float kShownSeconds = 6.0f;

    // The store's trouble listener.
    static void show(eng::KeyValueStore::Trouble trouble, const std::string& detail);
    // The notice's two lines.
    static const char* headline() { return "PROGRESS CANNOT BE KEPT"; }
    static std::string reason(eng::KeyValueStore::Trouble trouble);

    // The strip for `trouble`; false when a label cannot be made.
    bool initWithTrouble(eng::KeyValueStore::Trouble trouble);
    // The strip built again across the window as it is now.
    void onWindowResized() override;

protected:
    ~SaveTroubleNotice() override = default;

private:
    // The strip and its two lines for the window and the resource set as they are.
    bool layOut();

    eng::KeyValueStore::Trouble mTrouble = eng::KeyValueStore::Trouble::Failed;
};
