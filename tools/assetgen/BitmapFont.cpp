#include "tools/assetgen/BitmapFont.h"

#include "tools/assetgen/Typeface.h"
#include "tools/assetgen/Writers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

namespace assetgen {

namespace {

constexpr unsigned kFirst = 32;
constexpr unsigned kLast = 126;
constexpr int kSpacing = 2;
// The game's fonts are a narrowed bold: the menus set their captions in fixed fractions of the
// window width (four columns of the level table, three buttons of the summary), which the
// face's own width overfills. The smallest sizes (the 480x320 screens) are narrowed a little more:
// their title row puts a 24-pixel title and a 14-pixel hint side by side in a fifth of 480 pixels.
constexpr float kWidthScale = 0.72f;
constexpr float kSmallWidthScale = 0.64f;
constexpr int kSmallSizeLimit = 24;

// The game's texts are capitals and digits, and the screens stack rows of them by the line height
// (ten rows of the summary above its buttons on a 720-pixel phone). The line box is therefore cut
// to the capitals with an even margin above and below, not the face's full ascent and descent;
// the few lower-case descenders ("days") reach a little below it.
constexpr float kLineMargin = 0.08f;

struct Placed {
    unsigned code;
    Glyph glyph;
    int x = 0, y = 0;
};

// Shelf packing into a page of the given width; returns the height used.
int pack(std::vector<Placed>& glyphs, int width)
{
    int x = kSpacing, y = kSpacing, shelf = 0;
    for (Placed& p : glyphs) {
        int w = p.glyph.image.width(), h = p.glyph.image.height();
        if (x + w + kSpacing > width) {
            x = kSpacing;
            y += shelf + kSpacing;
            shelf = 0;
        }
        p.x = x;
        p.y = y;
        x += w + kSpacing;
        shelf = std::max(shelf, h);
    }
    return y + shelf + kSpacing;
}

int nextPowerOfTwo(int v)
{
    int p = 64;
    while (p < v)
        p *= 2;
    return p;
}

} // namespace

BitmapFont BitmapFont::build(const std::string& name, int pixelSize, const std::string& fontPath)
{
    BitmapFont out;
    Typeface face(fontPath);
    if (!face.ok()) {
        std::fprintf(stderr, "assetgen: %s\n", face.error().c_str());
        return out;
    }
    face.setPixelSize(pixelSize);
    face.setWidthScale(pixelSize <= kSmallSizeLimit ? kSmallWidthScale : kWidthScale);
    GlyphStyle style;
    style.outlinePx = std::max(1.0f, pixelSize * 0.055f);
    style.shadowPx = std::max(1.0f, std::round(pixelSize * 0.05f));
    int pad = static_cast<int>(std::lround(style.outlinePx));

    std::vector<Placed> glyphs;
    for (unsigned code = kFirst; code <= kLast; ++code)
        glyphs.push_back({code, face.glyph(code, style)});

    // The narrowest power-of-two page, no taller than wide, that holds every glyph.
    int width = 64, height = 0;
    for (;; width *= 2) {
        height = nextPowerOfTwo(pack(glyphs, width));
        if (height <= width)
            break;
    }
    Image page(width, height);
    for (const Placed& p : glyphs)
        if (p.glyph.image.width() > 0)
            page.draw(p.glyph.image, p.x, p.y);

    const std::string pageName = name + "_0.png";

    // Ink extent of the capitals and digits above the baseline and of a letter standing on it
    // (outline and shadow included) below, then the margin on both sides.
    int capTop = 0, capBottom = 0;
    for (const Placed& p : glyphs) {
        if ((p.code >= 'A' && p.code <= 'Z') || (p.code >= '0' && p.code <= '9'))
            capTop = std::max(capTop, p.glyph.top);
        if (p.code == 'H')
            capBottom = p.glyph.image.height() - p.glyph.top;
    }
    int margin = std::max(2, static_cast<int>(std::lround(pixelSize * kLineMargin)));
    int base = capTop + margin;
    int lineHeight = std::max(pixelSize, base + capBottom + margin);
    std::ostringstream fnt;
    fnt << "info face=\"" << face.familyName() << "\" size=" << pixelSize
        << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=" << kSpacing
        << "," << kSpacing << " outline=" << pad << "\n";
    fnt << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << width << " scaleH=" << height
        << " pages=1 packed=0 alphaChnl=0 redChnl=0 greenChnl=0 blueChnl=0\n";
    fnt << "page id=0 file=\"" << pageName << "\"\n";
    fnt << "chars count=" << glyphs.size() << "\n";
    for (const Placed& p : glyphs) {
        const Glyph& g = p.glyph;
        bool empty = g.image.width() == 0;
        fnt << "char id=" << p.code << " x=" << (empty ? 0 : p.x) << " y=" << (empty ? 0 : p.y)
            << " width=" << g.image.width() << " height=" << g.image.height()
            << " xoffset=" << (empty ? 0 : g.left + pad) << " yoffset=" << (empty ? 0 : base - g.top)
            << " xadvance=" << g.advance + pad << " page=0 chnl=15\n";
    }
    std::vector<std::string> kerns;
    for (unsigned a = kFirst; a <= kLast; ++a)
        for (unsigned b = kFirst; b <= kLast; ++b)
            if (int k = face.kerning(a, b))
                kerns.push_back("kerning first=" + std::to_string(a) + " second=" + std::to_string(b) +
                                " amount=" + std::to_string(k) + "\n");
    if (!kerns.empty()) {
        fnt << "kernings count=" << kerns.size() << "\n";
        for (const std::string& k : kerns)
            fnt << k;
    }
    out.page = std::move(page);
    out.description = fnt.str();
    out.ok = true;
    return out;
}

bool BitmapFont::write(const std::string& folder, const std::string& name, int pixelSize, const std::string& fontPath)
{
    BitmapFont font = build(name, pixelSize, fontPath);
    return font.ok && writePng(folder + "/" + name + "_0.png", font.page) &&
           writeText(folder + "/" + name + ".fnt", font.description);
}

} // namespace assetgen
