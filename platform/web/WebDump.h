#pragma once

// WebDump: the page's view of the game state (window.tessarixDump()), with the driver's field
// names, so browser tests read the game as the headless tests do.
// Implements: scene, labels, notice (the lines shown over every screen), menuItems, audio, frame, background,
// contextLost, ended, inTransition, drawCalls; board {width, height, tileSize, playableCount, coveredCount, tileStates,
// covered}; fillings [{left, top, right, bottom, growing, flashing}]; offsets {x, y, maxOffsetX, minOffsetY,
// maxOffsetY, canScrollX, canScrollY}; scoreBoard
// {score, coverage, timer, multiplier, bestScore}; gameScene {fingerDown, panning, tipShowing,
// pauseOverlay}; view {pixelWidth, pixelHeight, cssWidth, cssHeight, contentScale, diagonal,
// resizes, lastResizeMs}.
// Does not implement: the driver's full board fields (cells, blocks, sprites) and its commands.
// Depends on: the driver's window-free StageInspector and RunningGame, nlohmann's JSON.

#include <string>

namespace web {

struct ViewFacts {
    int pixelWidth = 0;
    int pixelHeight = 0;
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    float diagonalInches = 0.0f;
    long frames = 0;
    bool background = false;
    bool contextLost = false;
    long resizes = 0; // size changes the game was given
    double lastResizeMs = 0.0; // from the last one to its first frame on screen
};

class WebDump {
public:
    static std::string build(const ViewFacts& view);
    // The centre of board tile (column, row) in CSS pixels of the canvas, through the scroll
    // offset; "null" without a game on stage.
    static std::string tileCentre(const ViewFacts& view, int column, int row);
};

} // namespace web
