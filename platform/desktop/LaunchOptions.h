#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/GameApp.h"

namespace desktop {

// What the command line asked for. The defaults are a plain `tessarix`: a phone-hd window.
struct LaunchOptions {
    int width = 1280;
    int height = 720;
    float diagonalInches = 4.7f;
    std::string deviceName = "phone-hd";
    // --size or --device was given: the window keeps that size (shrunk only to fit the screen)
    // rather than the one it had last time.
    bool sizeGiven = false;
    bool fullscreen = false;
    int fpsCap = 0; // 0 = the display's rate
    std::string dataDir; // "" = the usual per-user data dir
    std::string assetsDir; // "" = the usual asset search
    bool hasSeed = false;
    std::int64_t seed = 0;
    bool headless = false;
    std::string scriptPath; // "-" = standard input
    bool autoplay = false;
    // A game to start straight away instead of the splash and the menus: level 1 is the
    // catalogue's first, 0 means none. mode is "hunger", "zen" or "time"; minutes (4, 6 or 8)
    // only for time attack, 0 when not given.
    int level = 0;
    std::string mode;
    int minutes = 0;
    std::string recordPath; // --record: "" = no recording
    // The recording's first lines, what it must be replayed on (set by main before the run).
    std::vector<std::string> recordingOrigin;
    bool force = false; // --force: replay a recording made elsewhere anyway
    bool stats = false; // --stats: frame times at exit
    bool verbose = false; // --verbose: remarks on how the run goes (the frame pacing)
    bool showHelp = false;
    bool showVersion = false;

    // Hands the settings to the parts that read them: the asset root and data dir and the display
    // diagonal the game's start-up publishes.
    void apply() const;
    // What the game is launched with: the fixed seed of the figure and colour draws, if any.
    GameApp::Settings gameSettings() const;
    // After apply(): the files the run reads or writes itself (the saved settings and SQLite's
    // files beside them, the script, the executable, the asset folder), which nothing else may
    // overwrite.
    std::vector<std::string> filesInUse() const;
};

} // namespace desktop
