#include "tools/assetgen/TileArt.h"

#include "tools/assetgen/Look.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

Rgba grey(float v, float a = 1.0f)
{
    return {v, v, v, a};
}

// A radial glow: full at the centre, falling off like a Gaussian of the given spread (0..1 of
// the radius), and exactly transparent at the edge so particles show no square.
Image radialGlow(int size, float spread, float core)
{
    Image img(size, size);
    float c = size / 2.0f, r = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x + 0.5f - c, y + 0.5f - c) / r;
            if (d >= 1)
                continue;
            float g = std::exp(-(d * d) / (2 * spread * spread));
            float edge = 1 - smoothstep(0.75f, 1.0f, d);
            float a = clamp01(std::max(g, d < core ? 1.0f : 0.0f) * edge);
            img.blend(x, y, grey(1), a);
        }
    return img;
}

// The free tile's body and its rim of light, shared with the block tile: the board keeps drawing
// the free tile under a placed block, and the block sits inside that rim, so even a dark tint
// (the navy of the palette) stands framed in light on the dark board.
float emptyInset(float T)
{
    return std::max(2.0f, T / 22);
}
float emptyRadius(float T)
{
    return T * 0.12f;
}
float emptyRimWidth(float T)
{
    return std::max(1.0f, T / 45);
}

} // namespace

Image TileArt::blockElement(int tile)
{
    Image img(tile, tile);
    float T = static_cast<float>(tile);
    float gap = emptyInset(T) + emptyRimWidth(T);
    float half = T / 2 - gap;
    float radius = std::max(1.0f, emptyRadius(T) - emptyRimWidth(T));
    float bevel = std::max(2.0f, T * 0.09f);
    float c = T / 2;
    auto body = [=](float x, float y) { return sdBox(x, y, c, c, half, half, radius); };
    img.paint(
        body,
        [=](float x, float y) {
            float inside = -body(x, y);
            // Light from the top-left: a rising ramp in the body, a bright bevel on the lit sides
            // and a darker one on the far sides.
            float ramp = 0.96f - 0.14f * (y / T) - 0.05f * (x / T);
            float lean = ((c - x) + (c - y)) / T; // +1 top-left .. -1 bottom-right
            float b = 1 - smoothstep(0, bevel, inside);
            float v = ramp + b * 0.22f * lean + b * 0.02f;
            // A soft sheen across the upper half reads as glass under any tint.
            float sheen = std::exp(-std::pow((y - T * 0.3f) / (T * 0.16f), 2.0f)) * 0.05f;
            return grey(clamp01(v + sheen));
        },
        0, 0, tile, tile);
    // A thin darker seam just inside the edge separates equal blocks on the board.
    img.paint([=](float x, float y) { return std::fabs(body(x, y) + 0.5f) - 0.5f; }, grey(0.55f, 0.6f), 0, 0, tile,
              tile);
    return img;
}

Image TileArt::blockEmpty(int tile)
{
    Image img(tile, tile);
    float T = static_cast<float>(tile);
    float c = T / 2;
    float half = T / 2 - emptyInset(T);
    float radius = emptyRadius(T);
    auto body = [=](float x, float y) { return sdBox(x, y, c, c, half, half, radius); };
    Rgba low = look::slate();
    Rgba high = mix(look::slate(), look::glowSoft(), 0.18f);
    img.paint(
        body,
        [=](float, float y) {
            Rgba col = mix(high, low, clamp01(y / T));
            col.a = 0.82f;
            return col;
        },
        0, 0, tile, tile);
    // A faint rim of light where a finger may start.
    Rgba edge = mix(look::slate(), look::rim(), 0.55f);
    edge.a = 0.85f;
    float w = emptyRimWidth(T);
    img.paint([=](float x, float y) { return std::fabs(body(x, y) + w / 2) - w / 2; }, edge, 0, 0, tile, tile);
    // A small centre mark, barely there.
    Rgba dot = look::rim();
    dot.a = 0.16f;
    img.paint([=](float x, float y) { return sdCircle(x, y, c, c, T * 0.06f); }, dot, 0, 0, tile, tile);
    return img;
}

Image TileArt::nextSmall(int size)
{
    Image img(size, size);
    float S = static_cast<float>(size);
    float c = S / 2;
    float half = S / 2 - std::max(0.75f, S / 20);
    auto body = [=](float x, float y) { return sdBox(x, y, c, c, half, half, S * 0.16f); };
    img.paint(
        body, [=](float, float y) { return grey(1.0f - 0.18f * (y / S)); }, 0, 0, size, size);
    return img;
}

Image TileArt::particleFinger(int size)
{
    return radialGlow(size, 0.42f, 0.0f);
}

Image TileArt::particleSmall(int size)
{
    return radialGlow(size, 0.28f, 0.18f);
}

Image TileArt::particleFillingEnd(int size)
{
    // A four-pointed sparkle over a soft glow.
    Image img = radialGlow(size, 0.3f, 0.0f);
    float c = size / 2.0f;
    float arm = size * 0.48f;
    float w = std::max(0.8f, size * 0.045f);
    auto star = [=](float x, float y) {
        float dx = std::fabs(x - c), dy = std::fabs(y - c);
        // Arms taper towards their tips.
        float h = dy - w * (1 - dx / arm) - 0.01f;
        float v = dx - w * (1 - dy / arm) - 0.01f;
        float hx = dx > arm ? 1e3f : h;
        float vy = dy > arm ? 1e3f : v;
        return std::min(hx, vy);
    };
    img.paint(star, grey(1), 0, 0, size, size);
    return img;
}

Image TileArt::particleWhite(int size)
{
    return radialGlow(size, 0.5f, 0.3f);
}

Image TileArt::padlock(int height, bool open)
{
    int width = static_cast<int>(std::lround(height * 0.8f));
    Image img(width, height);
    float H = static_cast<float>(height), W = static_cast<float>(width);
    float cx = W / 2;
    float bodyTop = H * 0.46f;
    float bodyHalfW = W * 0.42f, bodyHalfH = (H - bodyTop) / 2 - H * 0.03f;
    float bodyCy = bodyTop + bodyHalfH;
    float thick = H * 0.085f;
    float ringR = W * 0.25f;
    float lift = open ? H * 0.2f : 0.0f;
    float ringCy = bodyTop - H * 0.06f - lift;
    float legBottom = bodyTop + H * 0.02f; // the left leg stays in the body, open or not
    auto shackle = [=](float x, float y) {
        float px = x - cx;
        float arc = y <= ringCy ? std::fabs(std::hypot(px, y - ringCy) - ringR) - thick : 1e3f;
        float leftLeg = sdSegment(x, y, cx - ringR, ringCy, cx - ringR, legBottom) - thick;
        float rightLeg = sdSegment(x, y, cx + ringR, ringCy, cx + ringR, open ? ringCy + H * 0.04f : legBottom) - thick;
        return std::min({arc, leftLeg, rightLeg});
    };
    // Dark edging first so the light lock reads on the pale menu rows.
    Rgba edge = look::ink();
    edge.a = 0.85f;
    float e = std::max(1.0f, H / 28);
    img.paint([=](float x, float y) { return shackle(x, y) - e; }, edge, 0, 0, width, height);
    img.paint(shackle, grey(0.86f), 0, 0, width, height);
    auto body = [=](float x, float y) { return sdBox(x, y, cx, bodyCy, bodyHalfW, bodyHalfH, H * 0.08f); };
    img.paint([=](float x, float y) { return body(x, y) - e; }, edge, 0, 0, width, height);
    img.paint(
        body,
        [=](float, float y) {
            float t = clamp01((y - bodyTop) / (H - bodyTop));
            return mix(rgb255(255, 238, 190), rgb255(236, 190, 96), t);
        },
        0, 0, width, height);
    // Keyhole.
    Rgba hole = look::ink();
    float kr = H * 0.055f;
    img.paint(
        [=](float x, float y) {
            return std::min(sdCircle(x, y, cx, bodyCy - kr * 0.6f, kr),
                            sdBox(x, y, cx, bodyCy + kr * 0.9f, kr * 0.45f, kr * 1.2f, 0));
        },
        hole, 0, 0, width, height);
    return img;
}

Image TileArt::pauseButton(int tile, bool pressed)
{
    Image img(tile, tile);
    float T = static_cast<float>(tile);
    float c = T / 2;
    float r = T * 0.40f;
    // A soft halo, then the disc, its rim and the two bars.
    Image halo(tile, tile);
    Rgba haloCol = look::glow();
    haloCol.a = pressed ? 0.7f : 0.35f;
    halo.paint([=](float x, float y) { return sdCircle(x, y, c, c, r); }, haloCol, 0, 0, tile, tile);
    halo.blur(T * 0.05f);
    img.draw(halo, 0, 0);
    Rgba fill = pressed ? look::glow() : mix(look::backdropDeep(), look::backdropHigh(), 0.6f);
    fill.a = pressed ? 0.95f : 0.8f;
    img.paint([=](float x, float y) { return sdCircle(x, y, c, c, r); }, fill, 0, 0, tile, tile);
    float rw = std::max(1.5f, T * 0.035f);
    img.paint([=](float x, float y) { return std::fabs(sdCircle(x, y, c, c, r - rw / 2)) - rw / 2; }, look::rim(), 0, 0,
              tile, tile);
    Rgba bar = pressed ? look::ink() : look::white();
    // Bars of half-width bw and half-height bh, either side of the centre.
    float bw = T * 0.045f, bh = T * 0.15f, gap = T * 0.05f;
    img.paint(
        [=](float x, float y) {
            return std::min(sdBox(x, y, c - gap - bw, c, bw, bh, bw * 0.5f),
                            sdBox(x, y, c + gap + bw, c, bw, bh, bw * 0.5f));
        },
        bar, 0, 0, tile, tile);
    return img;
}

Image TileArt::triangleUp(int tile)
{
    int w = static_cast<int>(std::lround(tile * 0.6f));
    int h = static_cast<int>(std::lround(tile * 0.4f));
    Image img(w, h);
    float W = static_cast<float>(w), H = static_cast<float>(h);
    float m = std::max(2.0f, H * 0.14f);
    float round = std::max(1.0f, H * 0.06f);
    auto tri = [=](float x, float y) {
        return sdTriangle(x, y, W / 2, m + round, W - m - round, H - m - round, m + round, H - m - round) - round;
    };
    Image halo(w, h);
    Rgba haloCol = look::glow();
    haloCol.a = 0.7f;
    halo.paint([=](float x, float y) { return tri(x, y) - m * 0.4f; }, haloCol, 0, 0, w, h);
    halo.blur(m * 0.35f);
    img.draw(halo, 0, 0);
    img.paint(
        tri, [=](float, float y) { return mix(look::white(), look::rim(), clamp01(y / H)); }, 0, 0, w, h);
    return img;
}

Image TileArt::bullet(int size)
{
    Image img(size, size);
    float c = size / 2.0f;
    float r = size * 0.36f;
    Rgba edge = look::ink();
    edge.a = 0.6f;
    img.paint([=](float x, float y) { return sdCircle(x, y, c, c, r + std::max(1.0f, size / 14.0f)); }, edge, 0, 0,
              size, size);
    img.paint([=](float x, float y) { return sdCircle(x, y, c, c, r); },
              [=](float, float y) { return grey(1.0f - 0.12f * (y / size)); }, 0, 0, size, size);
    return img;
}

Image TileArt::walkingLine(int width, int height, float coreWidth)
{
    Image img(width, height);
    float c = width / 2.0f;
    float glowSpread = (width / 2.0f - coreWidth) / 2.2f;
    for (int x = 0; x < width; ++x) {
        float d = std::fabs(x + 0.5f - c);
        float core = clamp01(coreWidth / 2 + 0.5f - d);
        float g = std::exp(-std::pow(std::max(0.0f, d - coreWidth / 2) / glowSpread, 2.0f) / 2) *
                  (1 - smoothstep(width * 0.42f, width * 0.5f, d));
        for (int y = 0; y < height; ++y) {
            img.blend(x, y, look::glow(), g * 0.8f);
            img.blend(x, y, look::white(), core);
        }
    }
    return img;
}

} // namespace assetgen
