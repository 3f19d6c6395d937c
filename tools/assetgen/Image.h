#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

// Linear 0..1 colour with straight alpha, as artists think of it.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};

Rgba rgb255(int r, int g, int b, float a = 1.0f);
Rgba mix(const Rgba& x, const Rgba& y, float t);

// An RGBA picture kept premultiplied in floats, so layers compose without fringes. Every
// drawing call composites "over" what is there; coverage comes from a signed distance (in
// pixels, negative inside) so edges are anti-aliased without supersampling.
class Image {
public:
    Image() = default;
    Image(int width, int height);

    int width() const { return mWidth; }
    int height() const { return mHeight; }

    // Premultiplied pixel access.
    float* at(int x, int y) { return &mPixels[(static_cast<size_t>(y) * mWidth + x) * 4]; }
    const float* at(int x, int y) const { return &mPixels[(static_cast<size_t>(y) * mWidth + x) * 4]; }

    void fill(const Rgba& c);
    void blend(int x, int y, const Rgba& c, float coverage);

    // Paints colour(x, y) weighted by coverage from sdf(x, y) at pixel centres, over the bounding
    // box [x0, x1) × [y0, y1) (clipped). Distances are in pixels.
    using Sdf = std::function<float(float, float)>;
    using Shader = std::function<Rgba(float, float)>;
    void paint(const Sdf& sdf, const Shader& shader, int x0, int y0, int x1, int y1);
    void paint(const Sdf& sdf, const Rgba& colour, int x0, int y0, int x1, int y1);

    // Composites src (premultiplied) over this picture with its top-left at (dx, dy).
    void draw(const Image& src, int dx, int dy, float opacity = 1.0f);
    // Like draw, with src scaled by an integer-free factor (bilinear).
    void drawScaled(const Image& src, float dx, float dy, float scale, float opacity = 1.0f);
    // The sub-rectangle as a picture of its own.
    Image crop(int x, int y, int w, int h) const;
    // Every pixel's colour multiplied by c (the engine's sprite tint).
    Image tinted(const Rgba& c) const;
    // Separable blur of every channel (three box passes approximate a Gaussian of sigma).
    void blur(float sigma);

    // 8-bit straight-alpha RGBA rows, ready for an encoder.
    std::vector<uint8_t> toRgba8() const;
    // 8-bit RGB over an opaque backdrop colour.
    std::vector<uint8_t> toRgb8(const Rgba& backdrop) const;

private:
    int mWidth = 0;
    int mHeight = 0;
    std::vector<float> mPixels;
};

// Signed distances (pixels, negative inside).
float sdBox(float px, float py, float cx, float cy, float hw, float hh, float radius);
float sdCircle(float px, float py, float cx, float cy, float r);
float sdSegment(float px, float py, float ax, float ay, float bx, float by);
float sdTriangle(float px, float py, float ax, float ay, float bx, float by, float cx, float cy);

float clamp01(float v);
float smoothstep(float e0, float e1, float x);

} // namespace assetgen
