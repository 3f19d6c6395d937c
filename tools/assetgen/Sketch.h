#pragma once

#include "tools/assetgen/Image.h"
#include "tools/assetgen/Typeface.h"

#include <string>
#include <utility>
#include <vector>

namespace assetgen {

// Drawing helpers for explanatory pictures: little boards made of the game's own tiles, finger
// traces, marks and wrapped captions.
class Sketch {
public:
    Sketch(Image& target, const std::string& fontPath);

    Image& image() { return mImage; }
    Typeface& face() { return mFace; }

    // A board at (x, y) with cells of `cell` pixels. Row characters: '.' nothing, 'o' a free
    // tile, 'r' 'y' 'g' 'n' 'b' an orange... block of the palette colour (r red, a orange,
    // y yellow, g green, n navy), 't' a traced tile, 'f' a filling's inside.
    void board(float x, float y, int cell, const std::vector<std::string>& rows, float opacity = 1.0f);
    // The board frame around a board drawn with board(): every cell beside its tiles gets the
    // frame piece for its neighbourhood, as in the game.
    void frame(float x, float y, int cell, const std::vector<std::string>& rows);
    // A filling frame around columns [c0, c1] and rows [r0, r1] of a board drawn at (x, y).
    void filling(float x, float y, int cell, int c0, int r0, int c1, int r1);
    // Whether the pictures are for a mouse: traces end in a pointer instead of a fingertip.
    void setMouse(bool mouse) { mMouse = mouse; }
    bool mouse() const { return mMouse; }

    // A trace through tile centres (column, row) of a board at (x, y), ending in a fingertip (or
    // a pointer for a mouse).
    void trace(float x, float y, int cell, const std::vector<std::pair<int, int>>& tiles, const Rgba& colour);
    void fingertip(float x, float y, float radius);
    // The mouse pointer, its tip at (x, y), `size` tall.
    void pointer(float x, float y, float size);
    // A mouse seen from above, centred on (x, y), `height` tall, its right button and wheel lit.
    void mouseWithRightButton(float x, float y, float height);
    void arrow(float x0, float y0, float x1, float y1, float width, const Rgba& colour);
    void check(float x, float y, float size);
    void cross(float x, float y, float size);
    void walkingLine(float x, float y0, float y1, float width);
    void panel(float x, float y, float w, float h, float radius);
    // Text with its baseline at y; align 0 left, 0.5 centre, 1 right.
    void text(const std::string& s, float x, float y, int px, float align, const Rgba& fill);
    // Word-wrapped lines centred on x, the first baseline at y.
    void paragraph(const std::string& s, float x, float y, int px, float maxWidth, const Rgba& fill);
    // The same, rising from its last baseline at y: however many lines it takes, it ends there.
    void paragraphEndingAt(const std::string& s, float x, float y, int px, float maxWidth, const Rgba& fill);

private:
    std::vector<std::string> wrap(const std::string& s, int px, float maxWidth);

    Image& mImage;
    Typeface mFace;
    bool mMouse = false;
};

} // namespace assetgen
