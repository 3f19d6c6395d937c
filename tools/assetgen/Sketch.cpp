/*
 * Draws the parts of explanatory pictures straight into an image the caller owns. Boards, frames,
 * fillings and traces place cell (c, r) at x + c * cell, y + r * cell, so calls given the same
 * origin and cell size line up. Later calls paint over earlier ones, which makes the order of
 * calls the layering. Calls share the mouse flag, which picks the end mark of a trace, and the
 * typeface, whose pixel size is set anew by text and wrapping. Without a usable font the captions
 * are skipped while the other marks still draw.
 */
#include "tools/assetgen/Sketch.h"

#include "tools/assetgen/BorderAtlas.h"
#include "tools/assetgen/FrameAtlas.h"
#include "tools/assetgen/Look.h"
#include "tools/assetgen/TileArt.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace assetgen {

namespace {

// Returns false and leaves out untouched for a character that is no block, which lets board() go
// on to its other kinds of cell.
bool blockColour(char c, Rgba& out)
{
    switch (c) {
    case 'r': out = look::blockRed(); return true;
    case 'a': out = look::blockOrange(); return true;
    case 'y': out = look::blockYellow(); return true;
    case 'g': out = look::blockGreen(); return true;
    case 'n': out = look::blockNavy(); return true;
    default: return false;
    }
}

// Rounds to the nearest pixel on both sides of zero: -1.6 becomes -2, where a plain cast would
// give -1.
int ix(float v)
{
    return static_cast<int>(std::lround(v));
}

} // namespace

// The image is held by reference, so it must outlive the sketch.
Sketch::Sketch(Image& target, const std::string& fontPath) : mImage(target), mFace(fontPath) {}

void Sketch::board(float x, float y, int cell, const std::vector<std::string>& rows, float opacity)
{
    Image empty = TileArt::blockEmpty(cell);
    Image element = TileArt::blockElement(cell);
    Rgba fill = rgb255(26, 140, 255);
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) {
            char ch = rows[r][c];
            int px = ix(x + c * cell), py = ix(y + r * cell);
            if (ch == '.')
                continue;
            // Any character but '.' gets the free tile first, so a letter without a case of its
            // own shows as a free tile.
            mImage.draw(empty, px, py, opacity);
            Rgba tint;
            if (blockColour(ch, tint)) {
                mImage.draw(element.tinted(tint), px, py, opacity);
            } else if (ch == 't') {
                mImage.draw(element.tinted(rgb255(200, 240, 255)), px, py, 0.75f * opacity);
            } else if (ch == 'f') {
                // The box covers the whole cell with square corners, so neighbouring cells of a
                // filling join without a gap.
                mImage.paint(
                    [=](float qx, float qy) {
                        return sdBox(qx, qy, px + cell / 2.0f, py + cell / 2.0f, cell / 2.0f, cell / 2.0f, 0);
                    },
                    fill, px - 1, py - 1, px + cell + 1, py + cell + 1);
            }
        }
}

void Sketch::frame(float x, float y, int cell, const std::vector<std::string>& rows)
{
    const int height = static_cast<int>(rows.size());
    // The first row sets the width for the bounds test in tile(), so no later row may be shorter.
    const int width = height > 0 ? static_cast<int>(rows[0].size()) : 0;
    auto tile = [&](int c, int r) { return r >= 0 && r < height && c >= 0 && c < width && rows[r][c] != '.'; };
    const struct {
        int dx, dy;
        uint8_t bit;
    } around[] = {{0, -1, FrameAtlas::N},  {0, 1, FrameAtlas::S},    {1, 0, FrameAtlas::E},  {-1, 0, FrameAtlas::W},
                  {1, -1, FrameAtlas::NE}, {-1, -1, FrameAtlas::NW}, {1, 1, FrameAtlas::SE}, {-1, 1, FrameAtlas::SW}};
    Image atlas = FrameAtlas::draw(cell);
    // The loops go one cell beyond the board on every side, because the outer frame lies there. A
    // board of 3 x 2 tiles visits 5 x 4 cells.
    for (int r = -1; r <= height; ++r)
        for (int c = -1; c <= width; ++c) {
            if (tile(c, r))
                continue;
            // The bits say where tiles lie as seen from the empty cell. Around a single tile, the
            // cell to its left gets E and the cell diagonally above left gets SE.
            uint8_t bits = 0;
            for (const auto& a : around)
                if (tile(c + a.dx, r + a.dy))
                    bits |= a.bit;
            // A cell touching no tile and a neighbourhood without a piece both end as a negative
            // index and are skipped.
            int index = bits ? FrameAtlas::cellFor(bits) : -1;
            if (index < 0)
                continue;
            Image piece =
                atlas.crop((index % FrameAtlas::kColumns) * cell, (index / FrameAtlas::kColumns) * cell, cell, cell);
            mImage.draw(piece, ix(x + c * cell), ix(y + r * cell));
        }
}

void Sketch::filling(float x, float y, int cell, int c0, int r0, int c1, int r1)
{
    // The division is whole, so the second argument stays 2 until the cell reaches 60 pixels,
    // where it becomes 3.
    Image atlas = BorderAtlas::fillBorder(cell, std::max(2, cell / 20));
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            // Picks from a 3 x 3 atlas: first, middle or last piece in each direction. With c0 = 2
            // and c1 = 5, columns 2 to 5 use pieces 0, 1, 1, 2. The first test wins, so both sides
            // appear only if c1 > c0 and r1 > r0.
            int col = c == c0 ? 0 : (c == c1 ? 2 : 1);
            int row = r == r0 ? 0 : (r == r1 ? 2 : 1);
            if (col == 1 && row == 1)
                continue;
            Image piece = atlas.crop(col * cell, row * cell, cell, cell);
            mImage.draw(piece, ix(x + c * cell), ix(y + r * cell));
        }
}

void Sketch::trace(float x, float y, int cell, const std::vector<std::pair<int, int>>& tiles, const Rgba& colour)
{
    float w = cell * 0.12f;
    // Written as i + 1 < size() because size() - 1 would wrap round for an empty list. A single
    // tile draws no line but still gets its end mark.
    for (size_t i = 0; i + 1 < tiles.size(); ++i) {
        float ax = x + (tiles[i].first + 0.5f) * cell, ay = y + (tiles[i].second + 0.5f) * cell;
        float bx = x + (tiles[i + 1].first + 0.5f) * cell, by = y + (tiles[i + 1].second + 0.5f) * cell;
        mImage.paint([=](float px, float py) { return sdSegment(px, py, ax, ay, bx, by) - w / 2; }, colour,
                     ix(std::min(ax, bx) - w), ix(std::min(ay, by) - w), ix(std::max(ax, bx) + w + 1),
                     ix(std::max(ay, by) + w + 1));
    }
    // The mark comes after the segments so that it lies on top of the line.
    if (!tiles.empty()) {
        const auto& last = tiles.back();
        const float endX = x + (last.first + 0.5f) * cell, endY = y + (last.second + 0.5f) * cell;
        if (mMouse)
            pointer(endX, endY, cell * 0.8f);
        else
            fingertip(endX, endY, cell * 0.32f);
    }
}

void Sketch::pointer(float x, float y, float size)
{
    // The classic arrow: a slanted head and a short tail, white with a dark rim.
    const float hx = x + size * 0.62f, hy = y + size * 0.72f, lx = x, ly = y + size;
    const auto shape = [=](float px, float py) {
        const float head = sdTriangle(px, py, x, y, lx, ly, hx, hy);
        const float tail =
            sdSegment(px, py, x + size * 0.3f, y + size * 0.6f, x + size * 0.52f, y + size * 1.12f) - size * 0.09f;
        // The smaller of two distances joins the shapes, so head and tail are painted as one.
        return std::min(head, tail);
    };
    // The box must hold the rim too: the tail ends at 1.12, plus 0.09 for its half-width and 0.07
    // for the rim, which is 1.28 of size and inside the 1.3 allowed.
    const int x0 = ix(x - size * 0.2f), y0 = ix(y - size * 0.2f), x1 = ix(x + size), y1 = ix(y + size * 1.3f);
    // Subtracting from the distance grows the shape outwards. Painted first, the larger dark arrow
    // stays visible as a rim around the white one.
    mImage.paint([=](float px, float py) { return shape(px, py) - size * 0.07f; }, look::ink(), x0, y0, x1, y1);
    mImage.paint(shape, look::white(), x0, y0, x1, y1);
}

void Sketch::mouseWithRightButton(float x, float y, float height)
{
    const float hw = height * 0.32f, hh = height / 2, r = hw * 0.9f;
    const int x0 = ix(x - hw - 4), y0 = ix(y - hh - 4), x1 = ix(x + hw + 4), y1 = ix(y + hh + 4);
    const auto body = [=](float px, float py) { return sdBox(px, py, x, y, hw, hh, r); };
    // The absolute distance turns the filled body into an outline 5 pixels wide, centred on its
    // edge; the 4 pixel margin of the box leaves room for the outer half.
    mImage.paint([=](float px, float py) { return std::fabs(body(px, py)) - 2.5f; }, look::white(), x0, y0, x1, y1);
    // The right button: the upper right quarter of the body, lit.
    const float split = y - hh * 0.25f;
    Rgba lit = look::warm();
    lit.a = 0.85f;
    mImage.paint(
        [=](float px, float py) {
            // The largest distance keeps just the overlap: inside the body by 4 pixels, right of
            // the middle by 3 and above the split by 3. These insets keep the lit area clear of
            // the white lines.
            return std::max({body(px, py) + 4.0f, x + 3.0f - px, py - split + 3.0f});
        },
        lit, x0, y0, x1, y1);
    mImage.paint([=](float px, float py) { return sdSegment(px, py, x - hw, split, x + hw, split) - 1.5f; },
                 look::white(), x0, y0, x1, y1);
    mImage.paint([=](float px, float py) { return sdSegment(px, py, x, y - hh, x, split) - 1.5f; }, look::white(), x0,
                 y0, x1, y1);
    // The wheel between the buttons.
    mImage.paint([=](float px, float py) { return sdBox(px, py, x, y - hh * 0.55f, hw * 0.14f, hh * 0.16f, 3.0f); },
                 look::warm(), x0, y0, x1, y1);
}

void Sketch::fingertip(float x, float y, float radius)
{
    // The halo is painted apart so that its blur leaves the picture alone, and cropped first so
    // that the blur works on a small piece. The disc reaches 1.2 radii and the piece 3, which
    // leaves room to fade out.
    Image halo(mImage.width(), mImage.height());
    Rgba glow = look::glow();
    glow.a = 0.8f;
    int x0 = ix(x - radius * 3), y0 = ix(y - radius * 3), x1 = ix(x + radius * 3), y1 = ix(y + radius * 3);
    halo.paint([=](float px, float py) { return sdCircle(px, py, x, y, radius * 1.2f); }, glow, x0, y0, x1, y1);
    Image part = halo.crop(x0, y0, x1 - x0, y1 - y0);
    part.blur(radius * 0.4f);
    mImage.draw(part, x0, y0);
    Rgba body = look::white();
    body.a = 0.9f;
    mImage.paint([=](float px, float py) { return sdCircle(px, py, x, y, radius); }, body, x0, y0, x1, y1);
    mImage.paint([=](float px, float py) { return std::fabs(sdCircle(px, py, x, y, radius * 0.62f)) - radius * 0.07f; },
                 look::glowSoft(), x0, y0, x1, y1);
}

void Sketch::arrow(float x0, float y0, float x1, float y1, float width, const Rgba& colour)
{
    float len = std::hypot(x1 - x0, y1 - y0);
    // An arrow of no length has no direction, and the division below would be by zero.
    if (len <= 0)
        return;
    float ux = (x1 - x0) / len, uy = (y1 - y0) / len;
    float head = width * 3.2f;
    // The shaft stops at the base of the head so that its end does not blunt the tip. For width 10
    // the head is 32 long and 38.4 across at its base.
    float bx = x1 - ux * head, by = y1 - uy * head;
    int l = ix(std::min(x0, x1) - head * 2), t = ix(std::min(y0, y1) - head * 2);
    int r = ix(std::max(x0, x1) + head * 2), b = ix(std::max(y0, y1) + head * 2);
    mImage.paint([=](float px, float py) { return sdSegment(px, py, x0, y0, bx, by) - width / 2; }, colour, l, t, r, b);
    // The direction turned by a quarter, used to set the two base corners on either side of the
    // shaft.
    float nx = -uy, ny = ux;
    mImage.paint(
        [=](float px, float py) {
            return sdTriangle(px, py, x1, y1, bx + nx * head * 0.6f, by + ny * head * 0.6f, bx - nx * head * 0.6f,
                              by - ny * head * 0.6f);
        },
        colour, l, t, r, b);
}

void Sketch::check(float x, float y, float size)
{
    Rgba c = rgb255(120, 230, 110);
    float w = size * 0.14f;
    mImage.paint(
        [=](float px, float py) {
            // Both strokes share the corner point and are joined before painting, so the tick is
            // one shape with an even width. Y grows downwards, so the corner at +0.3 is its lowest
            // point.
            return std::min(sdSegment(px, py, x - size * 0.35f, y, x - size * 0.08f, y + size * 0.3f),
                            sdSegment(px, py, x - size * 0.08f, y + size * 0.3f, x + size * 0.4f, y - size * 0.35f)) -
                   w / 2;
        },
        c, ix(x - size), ix(y - size), ix(x + size), ix(y + size));
}

void Sketch::cross(float x, float y, float size)
{
    Rgba c = rgb255(255, 96, 90);
    float w = size * 0.14f, k = size * 0.32f;
    mImage.paint(
        [=](float px, float py) {
            // Taking off w / 2 after the union gives both diagonals the same thickness.
            return std::min(sdSegment(px, py, x - k, y - k, x + k, y + k),
                            sdSegment(px, py, x - k, y + k, x + k, y - k)) -
                   w / 2;
        },
        c, ix(x - size), ix(y - size), ix(x + size), ix(y + size));
}

void Sketch::walkingLine(float x, float y0, float y1, float width)
{
    // The height is kept to at least one pixel, so equal or reversed ends still give a valid
    // image. At width 40 the bright core is 4.8 pixels wide.
    Image line = TileArt::walkingLine(ix(width), std::max(1, ix(y1 - y0)), std::max(2.0f, width * 0.12f));
    mImage.draw(line, ix(x - width / 2), ix(y0));
}

void Sketch::panel(float x, float y, float w, float h, float radius)
{
    Rgba fill = look::backdropHigh();
    fill.a = 0.55f;
    // sdBox takes a centre and half extents, so the corner and size are converted here.
    mImage.paint([=](float px, float py) { return sdBox(px, py, x + w / 2, y + h / 2, w / 2, h / 2, radius); }, fill,
                 ix(x - 2), ix(y - 2), ix(x + w + 2), ix(y + h + 2));
    Rgba edge = look::rim();
    edge.a = 0.35f;
    // The rim is 2 pixels wide and straddles the edge, so it needs a slightly larger box than the
    // fill.
    mImage.paint([=](float px,
                     float py) { return std::fabs(sdBox(px, py, x + w / 2, y + h / 2, w / 2, h / 2, radius)) - 1.0f; },
                 edge, ix(x - 3), ix(y - 3), ix(x + w + 3), ix(y + h + 3));
}

void Sketch::text(const std::string& s, float x, float y, int px, float align, const Rgba& fill)
{
    if (!mFace.ok())
        return;
    // The typeface is shared, so the size is set on every call. At 40 pixels the outline is 2.4
    // wide and the shadow 2.
    mFace.setPixelSize(px);
    GlyphStyle style;
    style.fill = fill;
    style.outlinePx = std::max(1.0f, px * 0.06f);
    style.shadowPx = std::max(1.0f, std::round(px * 0.05f));
    mFace.draw(mImage, s, x, y, align, style);
}

// Fills lines greedily, measuring each candidate line with the next word added. It leaves the
// typeface at px and does not check the font, which its callers do first. Any whitespace, line
// breaks included, merely separates words, and an empty text gives no lines.
std::vector<std::string> Sketch::wrap(const std::string& s, int px, float maxWidth)
{
    mFace.setPixelSize(px);
    std::istringstream words(s);
    std::string word, line;
    std::vector<std::string> lines;
    while (words >> word) {
        std::string tryLine = line.empty() ? word : line + " " + word;
        // The test for an empty line lets a word wider than maxWidth stand on a line of its own,
        // overrunning the width, without an empty line being pushed before it.
        if (!line.empty() && mFace.measure(tryLine) > maxWidth) {
            lines.push_back(line);
            line = word;
        } else {
            line = tryLine;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

void Sketch::paragraph(const std::string& s, float x, float y, int px, float maxWidth, const Rgba& fill)
{
    if (!mFace.ok())
        return;
    const std::vector<std::string> lines = wrap(s, px, maxWidth);
    // paragraphEndingAt() uses the same 1.3 to find its first baseline, so the two must change
    // together.
    float step = px * 1.3f;
    for (size_t i = 0; i < lines.size(); ++i)
        text(lines[i], x, y + i * step, px, 0.5f, fill);
}

void Sketch::paragraphEndingAt(const std::string& s, float x, float y, int px, float maxWidth, const Rgba& fill)
{
    if (!mFace.ok())
        return;
    const std::size_t lines = wrap(s, px, maxWidth).size();
    // Three lines at 20 pixels start 2 * 20 * 1.3 = 52 above y. The count is unsigned, so the test
    // for zero keeps lines - 1 from wrapping to a huge number. paragraph() wraps again with the
    // same arguments and so gets the same lines.
    paragraph(s, x, y - (lines > 0 ? lines - 1 : 0) * px * 1.3f, px, maxWidth, fill);
}

} // namespace assetgen
