#pragma once

#include "model/BoundingBox.h"

class BoardGrid;
class NumberTickerLabel;
namespace eng {
class LabelBitmap;
}

// One filling: a solid rectangle of blocks whose inside grows until the walking line removes it.
// A plain record copied by value; the filling's list owns the copies. The two label pointers
// belong to its view (the filling node); the model only carries them.
struct FillBlockBox : BoundingBox {
    // Takes left, top, width and height from the box and derives the rest; the growth target
    // comes from the board's tile size and border width, the duration from `fillTime` (seconds
    // per row).
    FillBlockBox(BoundingBox const& box, BoardGrid* board, float fillTime);
    // The same at the pace of the board's fillings (none: complete at once).
    FillBlockBox(BoundingBox const& box, BoardGrid* board);

    // The walking line at x (board-layer space) lies over the filling's columns.
    bool isTouchedByLine(float x) const;

    BoardGrid* board;
    float targetHeight; // points the inside grows to
    float currentHeight = 0.0f;
    float growDuration; // seconds
    float growElapsed = 0.0f;
    bool growing = true;
    int lastLinePass = -1;
    bool flashing = false;
    float flashElapsed = 0.0f;
    // A grown filling flashes white and back for this long.
    static constexpr float kFlashSeconds = 0.25f;
    bool replacement = false; // replaced a smaller filling
    int points = 0;
    int multiplier = 0;
    int labelX = 0;
    int labelY = 0;
    NumberTickerLabel* pointsLabel = nullptr; // owned by the engine through the label layer
    eng::LabelBitmap* multiplierLabel = nullptr; // owned by the engine through the label layer
};
