#pragma once

#include "engine/base/Geometry.h"

#include <vector>

// The current resource set: every picture, bitmap font, sound and size constant of the game,
// chosen from the window size and the display diagonal on first use, and again when the window
// changes size.
// Paths are relative to the asset root and point at constant strings; nothing is owned.
class ResourcePath {
public:
    // The current set; the first call chooses it. Callers only read it.
    static ResourcePath* get();
    // Chooses a new set from the director's window size and the display diagonal published at
    // start-up. Only get() guards against a second call.
    static void init();
    // After a change of window size: the set the rule gives now becomes the current one when it
    // differs from it (other tiles, fonts or screen pictures). True when it changed; the old set
    // is gone then, so nobody keeps a set across frames.
    static bool chooseAgain();
    // The set the choice rule gives for a window and a diagonal in inches: a window wider than
    // 1200 on a diagonal under 6.5 gets 90-pixel tiles, exactly 480 × 320 gets 40-pixel tiles,
    // anything else 60-pixel tiles. The caller owns the result.
    static ResourcePath* create(eng::Size winSize, float diagonalInches);

    // Virtual: every set is a subclass, and owners delete it through this type.
    virtual ~ResourcePath() = default;

    // Every file the set names (pictures, fonts, music and effects), relative to the asset root:
    // what a host that fetches assets must have before the set is used.
    std::vector<const char*> paths() const;

    // Loads the fonts, the pictures and the first sounds into the engine's caches.
    void preload() const;
    void preloadTexturesAndFonts() const;
    void preloadSounds() const;

    int tileSize = 0;
    int borderWidth = 0;
    float lineWidth = 0.0f;
    const char* background = nullptr;
    const char* blockElement = nullptr;
    const char* blockEmpty = nullptr;
    const char* boardFrame = nullptr;
    const char* bullet = nullptr;
    const char* fillBorder = nullptr;
    const char* markBorder = nullptr;
    const char* nextSmall = nullptr;
    const char* padlockClose = nullptr;
    const char* padlockOpen = nullptr;
    const char* particleFillingEnd = nullptr;
    const char* particleFinger = nullptr;
    const char* particleSmall = nullptr;
    const char* particleWhite = nullptr;
    const char* pauseDefault = nullptr;
    const char* pauseSelected = nullptr;
    const char* triangleUp = nullptr;
    const char* tutorial1 = nullptr;
    const char* tutorial2a = nullptr;
    const char* tutorial2b = nullptr;
    const char* tutorial3 = nullptr;
    const char* tutorial4 = nullptr;
    const char* tutorial5 = nullptr;
    const char* tutorial6 = nullptr;
    const char* tutorial7 = nullptr;
    const char* tutorialT = nullptr;
    const char* tutorialZ = nullptr;
    const char* tutorialH = nullptr;
    // The pages' backdrop at their side edges, stretched across the window behind them.
    const char* tutorialEdge = nullptr;
    const char* walkingLine = nullptr;
    const char* fontSmall = nullptr;
    const char* fontMedium = nullptr;
    const char* fontLarge = nullptr;
    const char* splash = nullptr;
    const char* logo = nullptr;
    int fillExplosionParticles = 0;
    int boardClearedParticles = 0;
    const char* music = nullptr;
    const char* soundFigureAccepted = nullptr;
    const char* soundInvalidTile = nullptr;
    const char* soundFillingCreated = nullptr;
    const char* soundFillingRemoved = nullptr;
    const char* soundMenuClick = nullptr;
    const char* soundBoardCleared = nullptr;
    const char* soundSoftLose = nullptr;
    const char* soundSuccess = nullptr;
    const char* soundStinger = nullptr;

    static ResourcePath* mCurrentResourcePath;

protected:
    ResourcePath();

    // The screen pictures and particle count that the 90- and 60-pixel sets pick by window size.
    void chooseScreenPictures(eng::Size winSize);
};
