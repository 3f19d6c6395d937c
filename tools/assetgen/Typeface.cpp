/*
 * Loads a font through FreeType and turns its characters into coloured pictures with an optional
 * outline and shadow. The constructor reports failure through ok() and error() instead of
 * throwing, and the other instance methods need an opened face. Size and width scale are state
 * kept on the face, so they have to be set before measuring or drawing. draw() places a line by
 * the width from measure(), then takes one picture from glyph() for each character and moves a pen
 * by advance and kerning.
 */
#include "tools/assetgen/Typeface.h"

#include <cmath>
#include <cstdlib>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

namespace assetgen {

// Keeps the FreeType types out of the header. The handles start null so that the destructor can
// tell how far the constructor got.
struct Typeface::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    FT_Stroker stroker = nullptr;
};

Typeface::Typeface(const std::string& path) : mImpl(new Impl)
{
    if (FT_Init_FreeType(&mImpl->library) != 0) {
        mError = "FreeType could not start";
        return;
    }
    if (FT_New_Face(mImpl->library, path.c_str(), 0, &mImpl->face) != 0) {
        mError = "cannot open the font " + path +
                 " (install the Debian package fonts-dejavu-core: scripts/setup, or pass --font FILE)";
        return;
    }
    FT_Stroker_New(mImpl->library, &mImpl->stroker);
    mOk = true;
}

// The face and the stroker belong to the library, so the library is released last.
Typeface::~Typeface()
{
    if (mImpl->stroker)
        FT_Stroker_Done(mImpl->stroker);
    if (mImpl->face)
        FT_Done_Face(mImpl->face);
    if (mImpl->library)
        FT_Done_FreeType(mImpl->library);
}

// The environment variable wins over the built-in path. Whether the file exists shows when the
// constructor opens it.
std::string Typeface::defaultPath()
{
    if (const char* env = std::getenv("TESSARIX_ASSETGEN_FONT"))
        return env;
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}

std::string Typeface::familyName() const
{
    std::string name = mImpl->face->family_name ? mImpl->face->family_name : "font";
    if (mImpl->face->style_name)
        name += std::string(" ") + mImpl->face->style_name;
    return name;
}

void Typeface::setPixelSize(int px)
{
    // A width of 0 tells FreeType to use the height for both.
    FT_Set_Pixel_Sizes(mImpl->face, 0, static_cast<FT_UInt>(px));
}

// FreeType wants 16.16 fixed point, where 0x10000 is 1: a scale of 0.8 becomes 52429. The
// transform acts on outlines and advances as they are loaded but not on kerning, so the factor is
// kept for kerning().
void Typeface::setWidthScale(float scale)
{
    mWidthScale = scale;
    FT_Matrix squeeze{static_cast<FT_Fixed>(std::lround(scale * 0x10000)), 0, 0, 0x10000};
    FT_Set_Transform(mImpl->face, &squeeze, nullptr);
}

int Typeface::ascender() const
{
    // FreeType's metrics are in 1/64 pixel, so the shift gives whole pixels: 1856 becomes 29. It
    // rounds down, which for a negative descender means away from the baseline.
    return static_cast<int>(mImpl->face->size->metrics.ascender >> 6);
}

int Typeface::descender() const
{
    return static_cast<int>(mImpl->face->size->metrics.descender >> 6);
}

int Typeface::lineHeight() const
{
    return static_cast<int>(mImpl->face->size->metrics.height >> 6);
}

namespace {

// Renders an outline glyph into a coverage bitmap; returns false for empty glyphs (the space).
bool rasterise(FT_Glyph source, FT_BitmapGlyph& out)
{
    // FT_Glyph_To_Bitmap overwrites the handle it is given. Working on a copy with the destroy
    // flag at 0 keeps the source alive, so the caller has to free both.
    FT_Glyph copy = source;
    if (FT_Glyph_To_Bitmap(&copy, FT_RENDER_MODE_NORMAL, nullptr, 0) != 0)
        return false;
    out = reinterpret_cast<FT_BitmapGlyph>(copy);
    return true;
}

// ox, oy is the glyph's origin on the baseline. FreeType counts top upwards and pictures count y
// downwards, hence the minus.
void stamp(Image& dst, const FT_BitmapGlyph bm, int ox, int oy, const Rgba& colour)
{
    const FT_Bitmap& b = bm->bitmap;
    for (unsigned y = 0; y < b.rows; ++y)
        for (unsigned x = 0; x < b.width; ++x) {
            // Rows are pitch bytes apart, which can be more than the width; coverage 0 to 255
            // becomes 0 to 1.
            float cov = b.buffer[y * b.pitch + x] / 255.0f;
            dst.blend(ox + bm->left + static_cast<int>(x), oy - bm->top + static_cast<int>(y), colour, cov);
        }
}

} // namespace

Glyph Typeface::glyph(unsigned code, const GlyphStyle& style)
{
    Glyph g;
    FT_Face face = mImpl->face;
    if (FT_Load_Char(face, code, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_NORMAL) != 0)
        return g;
    // Taken from the bare glyph, so an outline or shadow does not widen the spacing.
    g.advance = static_cast<int>(std::lround(face->glyph->advance.x / 64.0));
    FT_Glyph outline = nullptr;
    if (FT_Get_Glyph(face->glyph, &outline) != 0)
        return g;

    FT_Glyph stroked = nullptr;
    // The stroker replaces the glyph it works on, so it gets its own copy and the plain outline
    // remains for the fill.
    if (style.outlinePx > 0 && FT_Get_Glyph(face->glyph, &stroked) == 0) {
        FT_Stroker_Set(mImpl->stroker, static_cast<FT_Fixed>(style.outlinePx * 64), FT_STROKER_LINECAP_ROUND,
                       FT_STROKER_LINEJOIN_ROUND, 0);
        // Yields the outer border, that is the whole letter grown by outlinePx, and frees the copy
        // it replaces. The fill is later stamped over its middle.
        FT_Glyph_StrokeBorder(&stroked, mImpl->stroker, 0, 1);
    }
    FT_BitmapGlyph fillBm = nullptr, strokeBm = nullptr;
    bool hasFill = rasterise(outline, fillBm);
    bool hasStroke = stroked && rasterise(stroked, strokeBm);
    FT_BitmapGlyph outer = hasStroke ? strokeBm : fillBm;
    // A space has no pixels: the image stays empty and the advance still counts.
    if (hasFill && outer && outer->bitmap.width > 0 && outer->bitmap.rows > 0) {
        // The shadow falls right and down, so the canvas grows on those sides and left and top
        // keep their meaning. 1.5 pixels are rounded up to 2.
        int shadow = static_cast<int>(std::ceil(style.shadowPx));
        int w = static_cast<int>(outer->bitmap.width) + shadow;
        int h = static_cast<int>(outer->bitmap.rows) + shadow;
        g.image = Image(w, h);
        g.left = outer->left;
        g.top = outer->top;
        // Picture coordinates: origin so that outer's top-left lands at (0, 0).
        int ox = -outer->left, oy = outer->top;
        if (shadow > 0) {
            Image shade(w, h);
            stamp(shade, outer, ox + shadow, oy + shadow, style.shadow);
            g.image.draw(shade, 0, 0);
        }
        if (hasStroke)
            stamp(g.image, strokeBm, ox, oy, style.outline);
        stamp(g.image, fillBm, ox, oy, style.fill);
    }
    if (hasFill)
        FT_Done_Glyph(reinterpret_cast<FT_Glyph>(fillBm));
    if (hasStroke)
        FT_Done_Glyph(reinterpret_cast<FT_Glyph>(strokeBm));
    if (stroked)
        FT_Done_Glyph(stroked);
    FT_Done_Glyph(outline);
    return g;
}

int Typeface::kerning(unsigned left, unsigned right) const
{
    FT_Face face = mImpl->face;
    if (!FT_HAS_KERNING(face))
        return 0;
    FT_Vector delta{0, 0};
    FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_DEFAULT, &delta);
    // Scaled before rounding: -2 pixels at a width scale of 0.5 give -1.
    return static_cast<int>(std::lround(delta.x / 64.0 * mWidthScale));
}

// Adds up the same rounded advances and kerning as draw(); the two must agree or centred and
// right-aligned text shifts. Each byte is taken as one character code, so UTF-8 sequences are not
// decoded.
int Typeface::measure(const std::string& text) const
{
    FT_Face face = mImpl->face;
    int total = 0;
    unsigned prev = 0;
    for (unsigned char ch : text) {
        if (FT_Load_Char(face, ch, FT_LOAD_NO_BITMAP) != 0)
            continue;
        if (prev)
            total += kerning(prev, ch);
        total += static_cast<int>(std::lround(face->glyph->advance.x / 64.0));
        prev = ch;
    }
    return total;
}

void Typeface::draw(Image& dst, const std::string& text, float x, float y, float align, const GlyphStyle& style)
{
    // With x 480, align 0.5 and a width of 100 the pen starts at 430.
    float pen = x - measure(text) * align;
    unsigned prev = 0;
    for (unsigned char ch : text) {
        if (prev)
            pen += kerning(prev, ch);
        Glyph g = glyph(ch, style);
        if (g.image.width() > 0)
            dst.draw(g.image, static_cast<int>(std::lround(pen)) + g.left, static_cast<int>(std::lround(y)) - g.top);
        pen += g.advance;
        prev = ch;
    }
}

} // namespace assetgen
