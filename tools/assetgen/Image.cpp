/*
 * Holds the pixel arithmetic behind the generated pictures. Colours arrive with straight alpha and
 * are multiplied by it on the way into the buffer, so compositing, scaling and blurring work on
 * premultiplied floats; toRgba8 divides alpha out again at the end. Shapes reach the buffer
 * through paint, which turns a signed distance into coverage and hands it to blend. The sd
 * functions at the bottom supply those distances, and callers combine them inside lambdas.
 */
#include "tools/assetgen/Image.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

Rgba rgb255(int r, int g, int b, float a)
{
    return {r / 255.0f, g / 255.0f, b / 255.0f, a};
}

Rgba mix(const Rgba& x, const Rgba& y, float t)
{
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

float clamp01(float v)
{
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

float smoothstep(float e0, float e1, float x)
{
    // The two edges must differ, since their gap is the divisor. An e0 above e1 gives a falling
    // curve.
    float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// Zeros mean transparent black, so a new picture can serve directly as an overlay layer. The cast
// comes first so that the product is computed in size_t rather than int.
Image::Image(int width, int height)
    : mWidth(width), mHeight(height), mPixels(static_cast<size_t>(width) * height * 4, 0.0f)
{}

void Image::fill(const Rgba& c)
{
    // Overwrites instead of compositing, so earlier content is lost even when c is translucent.
    for (size_t i = 0; i < mPixels.size(); i += 4) {
        mPixels[i] = c.r * c.a;
        mPixels[i + 1] = c.g * c.a;
        mPixels[i + 2] = c.b * c.a;
        mPixels[i + 3] = c.a;
    }
}

void Image::blend(int x, int y, const Rgba& c, float coverage)
{
    // Points outside the picture are ignored.
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight)
        return;
    float a = clamp01(c.a * coverage);
    if (a <= 0)
        return;
    float* p = at(x, y);
    // With premultiplied colour, "over" is one formula for colour and alpha alike. White with
    // alpha 0.5 at coverage 0.5 gives a = 0.25; over opaque black that leaves 0.25 in each colour
    // and 0.25 + 0.75 = 1 in alpha.
    float k = 1 - a;
    p[0] = c.r * a + p[0] * k;
    p[1] = c.g * a + p[1] * k;
    p[2] = c.b * a + p[2] * k;
    p[3] = a + p[3] * k;
}

void Image::paint(const Sdf& sdf, const Shader& shader, int x0, int y0, int x1, int y1)
{
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, mWidth);
    y1 = std::min(y1, mHeight);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            // The edge ramp is one pixel wide, centred on the outline: distance -0.5 or less is
            // full coverage, 0 is half, 0.5 or more is none. A bounding box therefore needs at
            // least half a pixel of margin around the shape.
            float cov = clamp01(0.5f - sdf(fx, fy));
            if (cov > 0)
                blend(x, y, shader(fx, fy), cov);
        }
    }
}

void Image::paint(const Sdf& sdf, const Rgba& colour, int x0, int y0, int x1, int y1)
{
    paint(
        sdf, [&](float, float) { return colour; }, x0, y0, x1, y1);
}

void Image::draw(const Image& src, int dx, int dy, float opacity)
{
    for (int y = 0; y < src.mHeight; ++y) {
        int ty = y + dy;
        if (ty < 0 || ty >= mHeight)
            continue;
        for (int x = 0; x < src.mWidth; ++x) {
            int tx = x + dx;
            if (tx < 0 || tx >= mWidth)
                continue;
            const float* s = src.at(x, y);
            float* p = at(tx, ty);
            // The source is already premultiplied, so opacity has to scale its colour and its
            // alpha together.
            float a = s[3] * opacity;
            float k = 1 - a;
            for (int c = 0; c < 3; ++c)
                p[c] = s[c] * opacity + p[c] * k;
            p[3] = a + p[3] * k;
        }
    }
}

void Image::drawScaled(const Image& src, float dx, float dy, float scale, float opacity)
{
    int w = static_cast<int>(std::ceil(src.mWidth * scale));
    int h = static_cast<int>(std::ceil(src.mHeight * scale));
    int ox = static_cast<int>(std::floor(dx)), oy = static_cast<int>(std::floor(dy));
    // The extra column and row cover a fractional offset. Ten pixels at scale 1.5 are 15 wide, but
    // from dx = 0.5 they span 0.5 to 15.5 and touch 16 columns.
    for (int y = oy; y < oy + h + 1; ++y) {
        if (y < 0 || y >= mHeight)
            continue;
        for (int x = ox; x < ox + w + 1; ++x) {
            if (x < 0 || x >= mWidth)
                continue;
            // Maps the target pixel's centre back into source coordinates where whole numbers are
            // pixel centres. At scale 2 and dx 0, x = 0 gives -0.25, so ix is -1 and fx 0.75.
            float sx = (x + 0.5f - dx) / scale - 0.5f;
            float sy = (y + 0.5f - dy) / scale - 0.5f;
            if (sx < -0.5f || sy < -0.5f || sx > src.mWidth - 0.5f || sy > src.mHeight - 0.5f)
                continue;
            int ix = static_cast<int>(std::floor(sx)), iy = static_cast<int>(std::floor(sy));
            float fx = sx - ix, fy = sy - iy;
            float acc[4] = {0, 0, 0, 0};
            for (int j = 0; j < 2; ++j) {
                for (int i = 0; i < 2; ++i) {
                    // Neighbours beyond the border repeat the edge pixel, so edges do not fade to
                    // transparent.
                    int cx = std::clamp(ix + i, 0, src.mWidth - 1);
                    int cy = std::clamp(iy + j, 0, src.mHeight - 1);
                    float wgt = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
                    const float* s = src.at(cx, cy);
                    for (int c = 0; c < 4; ++c)
                        acc[c] += s[c] * wgt;
                }
            }
            float* p = at(x, y);
            float a = acc[3] * opacity;
            float k = 1 - a;
            for (int c = 0; c < 3; ++c)
                p[c] = acc[c] * opacity + p[c] * k;
            p[3] = a + p[3] * k;
        }
    }
}

Image Image::crop(int x, int y, int w, int h) const
{
    Image out(w, h);
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            int sx = x + i, sy = y + j;
            // Parts of the rectangle outside the picture stay transparent, and the result still
            // has the full w × h size.
            if (sx < 0 || sy < 0 || sx >= mWidth || sy >= mHeight)
                continue;
            std::copy_n(at(sx, sy), 4, out.at(i, j));
        }
    }
    return out;
}

Image Image::tinted(const Rgba& c) const
{
    // Alpha is kept and c.a is ignored. Scaling premultiplied colour needs no division first.
    Image out = *this;
    for (size_t i = 0; i < out.mPixels.size(); i += 4) {
        out.mPixels[i] *= c.r;
        out.mPixels[i + 1] *= c.g;
        out.mPixels[i + 2] *= c.b;
    }
    return out;
}

namespace {

// One running-sum box pass of odd width 2r+1 over n samples spaced by stride; edges clamp.
void boxPass(float* data, int n, int stride, int r, std::vector<float>& tmp)
{
    if (r <= 0)
        return;
    // Results go to tmp because the running sum still has to subtract original samples that
    // in-place writing would have replaced.
    tmp.resize(n);
    float norm = 1.0f / (2 * r + 1);
    float sum = 0;
    for (int i = -r; i <= r; ++i)
        sum += data[std::clamp(i, 0, n - 1) * stride];
    for (int i = 0; i < n; ++i) {
        tmp[i] = sum * norm;
        // Slides the window one sample: i + r + 1 enters and i - r leaves, both clamped like the
        // initial sum.
        sum += data[std::min(i + r + 1, n - 1) * stride] - data[std::max(i - r, 0) * stride];
    }
    for (int i = 0; i < n; ++i)
        data[i * stride] = tmp[i];
}

} // namespace

// Three boxes of width 2r + 1 have a combined variance of ((2r + 1)² - 1) / 4, and the radius
// solves that for sigma². Sigma 2 gives 1.56, rounded to 2. The radius is at least 1, so even
// sigma 0 softens the picture a little.
void Image::blur(float sigma)
{
    // Three box passes of this radius give the requested spread.
    int r = std::max(1, static_cast<int>(std::lround((std::sqrt(4.0f * sigma * sigma + 1) - 1) / 2)));
    std::vector<float> tmp;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < mHeight; ++y)
            for (int c = 0; c < 4; ++c)
                boxPass(&mPixels[(static_cast<size_t>(y) * mWidth) * 4 + c], mWidth, 4, r, tmp);
        for (int x = 0; x < mWidth; ++x)
            for (int c = 0; c < 4; ++c)
                boxPass(&mPixels[static_cast<size_t>(x) * 4 + c], mHeight, mWidth * 4, r, tmp);
    }
}

namespace {

uint8_t toByte(float v)
{
    return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f));
}

} // namespace

std::vector<uint8_t> Image::toRgba8() const
{
    std::vector<uint8_t> out(mPixels.size());
    for (size_t i = 0; i < mPixels.size(); i += 4) {
        float a = clamp01(mPixels[i + 3]);
        uint8_t a8 = toByte(a);
        // Alpha that rounds to 0 writes a zero pixel, which also keeps the division below away
        // from zero. Otherwise colour 0.25 at alpha 0.5 becomes 0.5, stored as 128.
        if (a8 == 0) {
            out[i] = out[i + 1] = out[i + 2] = out[i + 3] = 0;
            continue;
        }
        for (int c = 0; c < 3; ++c)
            out[i + c] = toByte(mPixels[i + c] / a);
        out[i + 3] = a8;
    }
    return out;
}

std::vector<uint8_t> Image::toRgb8(const Rgba& backdrop) const
{
    std::vector<uint8_t> out(static_cast<size_t>(mWidth) * mHeight * 3);
    const float bd[3] = {backdrop.r, backdrop.g, backdrop.b};
    for (size_t i = 0, j = 0; i < mPixels.size(); i += 4, j += 3) {
        // The stored colour already carries its alpha, so just the backdrop is weighted. The
        // backdrop's own alpha is not used.
        float k = 1 - clamp01(mPixels[i + 3]);
        for (int c = 0; c < 3; ++c)
            out[j + c] = toByte(mPixels[i + c] + bd[c] * k);
    }
    return out;
}

float sdBox(float px, float py, float cx, float cy, float hw, float hh, float radius)
{
    // Measures to a box shrunk by radius, then subtracts radius to round the corners; radius
    // should not exceed hw or hh. With hw = hh = 10 and radius 2, a point 13 right of the centre
    // has qx = 5 and qy = -8, giving 5 - 2 = 3.
    float qx = std::fabs(px - cx) - hw + radius;
    float qy = std::fabs(py - cy) - hh + radius;
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

float sdCircle(float px, float py, float cx, float cy, float r)
{
    return std::hypot(px - cx, py - cy) - r;
}

float sdSegment(float px, float py, float ax, float ay, float bx, float by)
{
    float pax = px - ax, pay = py - ay, bax = bx - ax, bay = by - ay;
    float len2 = bax * bax + bay * bay;
    // Position of the nearest point along the segment, 0 at a and 1 at b. A segment of zero length
    // counts as a point. The result is never negative, so callers subtract half a stroke width to
    // get a line with round ends.
    float h = len2 > 0 ? clamp01((pax * bax + pay * bay) / len2) : 0;
    return std::hypot(pax - bax * h, pay - bay * h);
}

float sdTriangle(float px, float py, float ax, float ay, float bx, float by, float cx, float cy)
{
    float d = std::min(
        {sdSegment(px, py, ax, ay, bx, by), sdSegment(px, py, bx, by, cx, cy), sdSegment(px, py, cx, cy, ax, ay)});
    auto side = [&](float x0, float y0, float x1, float y1) { return (x1 - x0) * (py - y0) - (y1 - y0) * (px - x0); };
    float s0 = side(ax, ay, bx, by), s1 = side(bx, by, cx, cy), s2 = side(cx, cy, ax, ay);
    // The point is inside when it lies on the same side of all three edges; testing both signs
    // lets the corners come in either winding order.
    bool inside = (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
    return inside ? -d : d;
}

} // namespace assetgen
