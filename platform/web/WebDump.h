#pragma once

// WebDump: the page's view of the game state (window.tessarixDump()), read through the same
// window-free fields as the headless driver's dump (inspect/), so browser tests read the game as
// the headless tests do.
// Implements: every field of inspect::EngineDumpFields, BoardDumpFields and GameDumpFields;
// frame, background and drawCalls as the page sees them; view {pixelWidth, pixelHeight,
// cssWidth, cssHeight, contentScale, diagonal}.
// Does not implement: the driver's own fields (frameStats, autoplay) and its commands.
// Depends on: the inspection layer (inspect/), nlohmann's JSON.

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
    bool started = false; // the application has been started
};

class WebDump {
public:
    static std::string build(const ViewFacts& view);
    // The centre of board tile (column, row) in CSS pixels of the canvas, through the scroll
    // offset; "null" without a game on stage.
    static std::string tileCentre(const ViewFacts& view, int column, int row);
};

} // namespace web
