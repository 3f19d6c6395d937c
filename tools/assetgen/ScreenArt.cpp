/*
 * Paints opaque full-screen pictures and a transparent logo, working from the requested size. A
 * screen picture starts with paintBackdrop, which overwrites each pixel, so tiles and stars have
 * to come after it. The scatter comes from generators seeded with constants and the picture's
 * size, so the same size gives the same picture. The logo instead starts from an empty image and
 * is layered from back to front: glow, tiles, halo, name.
 */
#include "tools/assetgen/ScreenArt.h"

#include "tools/assetgen/Look.h"
#include "tools/assetgen/TileArt.h"
#include "tools/assetgen/Typeface.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace assetgen {

namespace {

// A small fixed-seed generator: the same pictures on every run and every machine.
class Lcg {
public:
    explicit Lcg(uint32_t seed) : mState(seed) {}
    // The state steps modulo 2^32 through unsigned wrap-around. The low 8 bits, the least random
    // in such a generator, are dropped; the other 24 fit a float exactly, so the result runs from
    // 0 to 16777215/16777216 and never reaches 1.
    float next()
    {
        mState = mState * 1664525u + 1013904223u;
        return (mState >> 8) / 16777216.0f;
    }

private:
    uint32_t mState;
};

// Vertical gradient with a wide glow near the top centre and a darkening towards the corners.
void paintBackdrop(Image& img, float glowStrength)
{
    int w = img.width(), h = img.height();
    float diag = std::hypot(static_cast<float>(w), static_cast<float>(h));
    Rgba top = look::backdropHigh(), bottom = look::backdropDeep(), glow = look::glowSoft();
    for (int y = 0; y < h; ++y) {
        float t = (y + 0.5f) / h;
        Rgba row = mix(top, bottom, smoothstep(0.0f, 1.0f, t));
        for (int x = 0; x < w; ++x) {
            float dx = (x + 0.5f - w * 0.5f), dy = (y + 0.5f - h * 0.28f);
            // Distances are fractions of the diagonal, so glow and vignette keep their proportions
            // at any size. The glow falls to 1/e at about r = 0.21, where r * r = 0.045.
            float r = std::hypot(dx, dy) / diag;
            Rgba c = mix(row, glow, glowStrength * std::exp(-r * r / 0.045f));
            // A corner lies half a diagonal from the centre, short of the ramp's end at 0.75, so
            // the full darkening of 0.45 is not reached inside the picture.
            float vignette =
                1 - 0.45f * smoothstep(0.35f, 0.75f, std::hypot(x + 0.5f - w * 0.5f, y + 0.5f - h * 0.5f) / diag);
            c.r *= vignette;
            c.g *= vignette;
            c.b *= vignette;
            // An ordered dither of under one 8-bit step keeps the slow gradient from banding;
            // its repeating pattern costs PNG little.
            static const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
            // The offsets run from -0.47 to +0.47 of a step and average zero over the 4x4 pattern,
            // so the overall brightness does not shift.
            float dither = ((kBayer[y & 3][x & 3] + 0.5f) / 16.0f - 0.5f) / 255.0f;
            float* p = img.at(x, y);
            p[0] = c.r + dither;
            p[1] = c.g + dither;
            p[2] = c.b + dither;
            p[3] = 1;
        }
    }
}

// Faint dots of light, sized to the picture.
void paintStars(Image& img, uint32_t seed, int count)
{
    Lcg rnd(seed);
    float unit = std::min(img.width(), img.height()) / 320.0f;
    for (int i = 0; i < count; ++i) {
        // A star takes five numbers in a fixed order: x, y, radius, colour, opacity. Adding or
        // reordering a draw here moves the stars that follow.
        float x = rnd.next() * img.width(), y = rnd.next() * img.height();
        float r = (0.5f + rnd.next() * 0.8f) * unit;
        Rgba c = mix(look::rim(), look::white(), rnd.next());
        c.a = 0.10f + 0.25f * rnd.next();
        int x0 = static_cast<int>(x - r - 2), y0 = static_cast<int>(y - r - 2);
        img.paint([=](float px, float py) { return sdCircle(px, py, x, y, r); }, c, x0, y0, static_cast<int>(x + r + 3),
                  static_cast<int>(y + r + 3));
    }
}

} // namespace

Image ScreenArt::background(int width, int height)
{
    Image img(width, height);
    paintBackdrop(img, 0.22f);
    // One star per 16000 pixels: 1920 x 1080 gives 129.
    paintStars(img, 0x7e55a11u + width * 31u + height, width * height / 16000);
    return img;
}

Image ScreenArt::backgroundEdge(int width, int height, int columns)
{
    Image img(width, height);
    // The backdrop is painted at full size and then cropped, because glow and vignette depend on
    // the whole width. The strength must match the one in background(), or a seam shows where the
    // two meet.
    paintBackdrop(img, 0.22f);
    return img.crop(0, 0, columns, height);
}

Image ScreenArt::splash(int width, int height)
{
    Image img(width, height);
    paintBackdrop(img, 0.45f);
    // A loose scatter of faint tiles drifting across the lower part.
    Lcg rnd(0x5a1a5u + width * 7u + height);
    float unit = std::min(width, height) / 320.0f;
    int tile = std::max(8, static_cast<int>(std::lround(26 * unit)));
    Image element = TileArt::blockElement(tile);
    const Rgba palette[] = {look::blockRed(), look::blockOrange(), look::blockYellow(), look::blockGreen(),
                            look::glowSoft()};
    int count = 18 + width * height / 60000;
    for (int i = 0; i < count; ++i) {
        float x = rnd.next() * width, y = height * (0.25f + 0.75f * rnd.next());
        // The factor y / height runs from 0.25 to 1, so tiles grow stronger towards the bottom,
        // staying below 0.17.
        float opacity = 0.05f + 0.12f * rnd.next() * (y / height);
        img.draw(element.tinted(palette[i % 5]), static_cast<int>(x) - tile / 2, static_cast<int>(y) - tile / 2,
                 opacity);
    }
    // The stars have their own seed, so changing the number of tiles does not move them.
    paintStars(img, 0x3c0ffeeu + width, width * height / 12000);
    return img;
}

Image ScreenArt::logo(int forHeight, const std::string& fontPath)
{
    // The tiles and the name take H; a margin above and below lets their glows fade out to
    // nothing inside the picture instead of ending at its edge.
    int content = static_cast<int>(std::lround(forHeight * 0.36f));
    int margin = static_cast<int>(std::lround(content * 0.14f));
    // For forHeight 1000 the content is 360 and the margin 50, giving a picture 1100 wide and 460
    // high.
    int height = content + 2 * margin;
    int width = static_cast<int>(std::lround(forHeight * 1.1f));
    Image img(width, height);
    float H = static_cast<float>(content);
    float top = static_cast<float>(margin);
    // A tetromino of tinted tiles above the name.
    int tile = std::max(6, static_cast<int>(std::lround(H * 0.2f)));
    Image element = TileArt::blockElement(tile);
    const Rgba palette[] = {look::blockRed(), look::blockOrange(), look::blockYellow(), look::blockGreen()};
    // Column and row of each tile: two on the lower row, two on the upper row shifted right by
    // one. The shape spans three columns, which is why shapeX steps back by half of three tiles.
    const int shape[4][2] = {{0, 1}, {1, 1}, {1, 0}, {2, 0}};
    int shapeX = width / 2 - (3 * tile) / 2;
    int shapeY = static_cast<int>(top + H * 0.04f);
    // The glow has its own image so that the blur does not soften anything else.
    Image glow(width, height);
    for (int i = 0; i < 4; ++i) {
        Rgba g = palette[i];
        g.a = 0.9f;
        int x = shapeX + shape[i][0] * tile, y = shapeY + shape[i][1] * tile;
        glow.paint(
            [=](float px, float py) {
                return sdBox(px, py, x + tile / 2.0f, y + tile / 2.0f, tile / 2.0f, tile / 2.0f, 0);
            },
            g, 0, 0, width, height);
    }
    glow.blur(tile * 0.35f);
    img.draw(glow, 0, 0, 0.55f);
    for (int i = 0; i < 4; ++i)
        img.draw(element.tinted(palette[i]), shapeX + shape[i][0] * tile, shapeY + shape[i][1] * tile);

    // The name with a cyan halo.
    Typeface face(fontPath);
    if (!face.ok())
        return img;
    int px = static_cast<int>(H * 0.46f);
    face.setPixelSize(px);
    // measure() depends on the current pixel size, so the size is set again after every step down.
    // The search stops at 8 pixels even if the name is still too wide.
    while (px > 8 && face.measure("TESSARIX") > width * 0.94f)
        face.setPixelSize(--px);
    float baseline = top + H * 0.93f;
    GlyphStyle haloStyle;
    haloStyle.fill = look::glow();
    haloStyle.outlinePx = std::max(1.0f, px * 0.08f);
    // Outline and fill share one colour, so the letters become a single fattened silhouette to
    // blur.
    haloStyle.outline = look::glow();
    Image halo(width, height);
    face.draw(halo, "TESSARIX", width / 2.0f, baseline, 0.5f, haloStyle);
    halo.blur(px * 0.12f);
    img.draw(halo, 0, 0, 0.8f);
    GlyphStyle style;
    style.outlinePx = std::max(1.0f, px * 0.05f);
    style.shadowPx = std::max(1.0f, std::round(px * 0.05f));
    face.draw(img, "TESSARIX", width / 2.0f, baseline, 0.5f, style);
    return img;
}

} // namespace assetgen
