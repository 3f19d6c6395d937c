#pragma once

#include <cstdint>
#include <optional>

#include "engine/base/Application.h"

// The game's application object: one per process, created by the first start-up and kept until
// the process ends. It sets up the director at launch, shows the splash screen, and freezes a
// running game when the app goes to the background.
class GameApp : public eng::Application {
public:
    // What a host hands the game at launch (the command line, the page's address, a driver's
    // script); the game applies it itself when it launches.
    struct Settings {
        // Every new game draws its figures and colours from this seed (--seed, ?seed=, a
        // recording's); none: from the clock.
        std::optional<std::int64_t> seed;
    };

    explicit GameApp(const Settings& settings = {});
    // Shuts the audio module down before the engine's application goes.
    ~GameApp() override;

    // Applies the settings: the seed.
    bool initInstance() override;
    // High-resolution mode, 1/60 s frames, 2D projection, then the splash screen.
    bool applicationDidFinishLaunching() override;
    // A running game opens its pause overlay (once); the director, the music and the effects
    // stop; the game's result is saved, so a game the system kills while away keeps it.
    void applicationDidEnterBackground() override;
    // The director runs again and the music resumes when it is switched on; a game stays paused
    // behind its overlay.
    void applicationWillEnterForeground() override;
    // The new diagonal published, the resource set chosen again for the new size, then every
    // screen the director holds lays itself out again (the game under a pushed tutorial too).
    void applicationDidChangeWindowSize(float diagonalInches) override;

    // The seed every later new game draws from, or the clock with none: what the settings' seed
    // does at launch, for a driver's script that changes it while the game runs.
    static void useSeed(std::optional<std::int64_t> seed);

private:
    Settings mSettings;
};
