// Filling: the frames, labels and insides of the fillings on screen.

#include "filling/Filling.h"

#include <algorithm>
#include <cstdio>

#include "app/ResourcePath.h"
#include "board/Board.h"
#include "engine/director/Director.h"
#include "engine/gfx/Renderer.h"
#include "engine/nodes/LabelBitmap.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatch.h"
#include "views/NumberTickerLabel.h"

namespace {

// Cells of the fill-border atlas (6 columns, row by row from the top-left).
enum FrameCell {
    // An index is atlas row * 6 + column, so kRight = 8 is row 1, column 2. The middle cell, 7,
    // has no name because the inside is painted by drawFillingBoxesInside.
    kTopLeft = 0,
    kTop = 1,
    kTopRight = 2,
    kLeft = 6,
    kRight = 8,
    kBottomLeft = 12,
    kBottom = 13,
    kBottomRight = 14,
};

constexpr eng::ColorF byteColor(int r, int g, int b)
{
    return eng::ColorF{static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
                       1.0f};
}

// The flash goes to white in 0.1 s and back in 0.15 s.
const double kFlashUpSec = 0.1;
// 1 / 0.15, so the way back starts at 0.1 s and ends at 0.25 s.
const float kFlashBackRate = 6.6666665f;

} // namespace

const eng::ColorF Filling::sGrowingColor = byteColor(12, 179, 232);
const eng::ColorF Filling::sFilledColor = byteColor(26, 140, 255);

// Rebuilds everything instead of patching single frames. The loop takes each record by reference
// because createFillBlockFrame writes the new label pointers and label centre into it, replacing
// pointers to the labels just removed.
void Filling::updateFillingBoxes()
{
    // Before initialize there is no batch or layer to draw into (a filling used as a model only).
    if (!mBorderBatch || !mLabelLayer)
        return;
    mBorderBatch->removeAllChildren(true);
    mLabelLayer->removeAllChildren(true);
    for (FillBlockBox& fill : mFillings)
        createFillBlockFrame(fill);
}

void Filling::createFillBlockFrame(FillBlockBox& fill)
{
    if (!mBorderBatch || !mLabelLayer)
        return;
    // The tile size is cut to a whole number, which keeps frame pieces and label centres on the
    // same integer grid.
    const int t = mBoard ? static_cast<int>(mBoard->mTileSize) : 0;
    const float H = mWinSize.height;
    // Places one atlas cell on a board tile. Rows count down from the top while y grows upwards,
    // so the row offset is taken from the window height. A cell without a rectangle, or a sprite
    // that cannot be created, leaves out that piece alone.
    auto piece = [&](int cell, int column, int row) {
        if (cell >= static_cast<int>(mBorderRects.size()))
            return;
        eng::Sprite* sprite =
            eng::Sprite::createWithTexture(mBorderBatch->texture(), mBorderRects[static_cast<std::size_t>(cell)]);
        if (!sprite)
            return;
        sprite->setPosition(static_cast<float>(t * column), H - static_cast<float>(t * row));
        mBorderBatch->addChild(sprite);
    };

    piece(kTopLeft, fill.left, fill.top);
    // Edges run strictly between the corners, so no corner tile gets two pieces. With left 2 and
    // right 5 the loop covers columns 3 and 4; with neighbouring columns it adds nothing.
    for (int column = fill.left + 1; column < fill.right; ++column)
        piece(kTop, column, fill.top);
    piece(kTopRight, fill.right, fill.top);
    for (int row = fill.top + 1; row < fill.bottom; ++row) {
        piece(kLeft, fill.left, row);
        piece(kRight, fill.right, row);
    }
    piece(kBottomLeft, fill.left, fill.bottom);
    for (int column = fill.left + 1; column < fill.right; ++column)
        piece(kBottom, column, fill.bottom);
    piece(kBottomRight, fill.right, fill.bottom);

    // The centre of the filling, in integer arithmetic.
    fill.labelX = t * fill.left + (t * fill.width) / 2 - t / 2;
    // With t = 40, H = 480, top 1 and height 3 this is 20 + 480 - 60 - 40 = 400, the position of
    // the middle row, 2.
    fill.labelY = t / 2 + static_cast<int>(H) - (t * fill.height) / 2 - t * fill.top;

    const char* font = ResourcePath::get()->fontSmall;
    fill.pointsLabel = NumberTickerLabel::labelWithValue(fill.points, font, "%d");
    if (fill.pointsLabel) {
        // Each label is shifted by half its own height, the points up and the multiplier down, so
        // the pair is arranged around the common centre.
        fill.pointsLabel->setPosition(static_cast<float>(fill.labelX),
                                      static_cast<float>(fill.labelY) + fill.pointsLabel->contentSize().height / 2);
        mLabelLayer->addChild(fill.pointsLabel);
    }
    // Sixteen bytes hold the "x", the longest 32-bit number with its sign (11 characters) and the
    // terminator.
    char text[16];
    std::snprintf(text, sizeof text, "x%d", fill.multiplier);
    fill.multiplierLabel = eng::LabelBitmap::create(text, font);
    if (fill.multiplierLabel) {
        fill.multiplierLabel->setPosition(static_cast<float>(fill.labelX),
                                          static_cast<float>(fill.labelY) -
                                              fill.multiplierLabel->contentSize().height / 2);
        mLabelLayer->addChild(fill.multiplierLabel);
    }
}

void Filling::draw(eng::Renderer& renderer, const eng::AffineTransform& nodeToWorld)
{
    eng::Node::draw(renderer, nodeToWorld);
    drawFillingBoxesInside(renderer, nodeToWorld);
}

void Filling::drawFillingBoxesInside()
{
    if (eng::Renderer* renderer = eng::Director::shared().renderer())
        drawFillingBoxesInside(*renderer, nodeToWorldTransform());
}

void Filling::drawFillingBoxesInside(eng::Renderer& renderer, const eng::AffineTransform& nodeToWorld)
{
    if (!mBoard || mFillings.empty())
        return;
    // Immediate drawing takes pixels.
    const float cs = eng::Director::shared().contentScaleFactor();
    const ResourcePath* resources = ResourcePath::get();
    // Tile size, border and line width are scaled to pixels once here, and the rectangles below
    // are computed from them.
    const float e = cs * mBoard->mTileSize;
    const float d = cs * static_cast<float>(resources->borderWidth);
    const float H = mWinSize.height;
    const float lineWidth = cs * resources->lineWidth;

    auto paint = [&](float x1, float y1, float x2, float y2, const eng::ColorF& color) {
        // The corners go round the rectangle in order, as a fan needs; a crosswise order would not
        // cover it.
        const eng::Point fan[4] = {{x1, y1}, {x1, y2}, {x2, y2}, {x2, y1}};
        renderer.drawTriangleFan(nodeToWorld, fan, 4, color);
    };

    for (FillBlockBox& fill : mFillings) {
        // The filling's cells inset by the border width on every side.
        const float x1 = d + e * (static_cast<float>(fill.left) - 0.5f);
        // y1 is the top edge and y2 the bottom one. With scale 1, H = 480, e = 40, d = 5, top 1
        // and height 3, y1 is 455 and y2 is 345, centred on 400 like the labels. The half tile is
        // there because tile positions are tile centres.
        const float y1 = cs * H + e / 2 - d - e * static_cast<float>(fill.top);
        const float x2 = x1 + e * static_cast<float>(fill.width) - 2 * d;
        const float y2 = y1 + 2 * d - e * static_cast<float>(fill.height);

        // The whole inside is painted first; while the filling grows, this colour stays visible
        // above the grown part.
        paint(x1, y1, x2, y2, fill.growing ? sGrowingColor : sFilledColor);

        // A flash covers the whole inside, so the grown part and its edge line are not drawn
        // during it.
        if (fill.flashing) {
            const float f = fill.flashElapsed;
            eng::ColorF flash{1.0f, 1.0f, 1.0f, 1.0f};
            if (static_cast<double>(f) < kFlashUpSec) {
                // k runs from 0 to 1 over the first 0.1 s: at 0.05 s it is 0.5, halfway between
                // the filled colour and white.
                const float k = 10.0f * f; // towards white
                flash.r = k + (1 - k) * sFilledColor.r;
                flash.g = k + (1 - k) * sFilledColor.g;
                flash.b = k + (1 - k) * sFilledColor.b;
            } else {
                // At 0.175 s k is 0.5 again, now on the way back. The cap at 1 holds the filled
                // colour if the flash lasts beyond 0.25 s, where the mix would otherwise
                // overshoot.
                const float k = std::min((f - 0.1f) * kFlashBackRate, 1.0f); // back from white
                flash.r = (1 - k) + k * sFilledColor.r;
                flash.g = (1 - k) + k * sFilledColor.g;
                flash.b = (1 - k) + k * sFilledColor.b;
            }
            paint(x1, y1, x2, y2, flash);
        } else {
            // The part grown so far rises from the bottom edge.
            const float right = x1 + e * static_cast<float>(fill.width) - 2 * d;
            // currentHeight is in unscaled units like the tile size, so it needs the same factor
            // before it is added to the pixel position of the bottom edge.
            const float top = y2 + cs * fill.currentHeight;
            paint(x1, y2, right, top, sFilledColor);
            // The white line marks the moving edge and disappears once growth has ended.
            if (fill.growing) {
                const eng::Point line[2] = {{x1, top}, {right, top}};
                renderer.drawLineStrip(nodeToWorld, line, 2, eng::ColorF{1.0f, 1.0f, 1.0f, 1.0f}, lineWidth);
            }
        }
    }
}
