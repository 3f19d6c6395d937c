#include "model/BlockColors.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// The relative luminance a block needs to stand out at 3:1 against the darkest things around
// it on the board (free tiles, the seam between blocks, the score board's backing).
constexpr double kMinLuminance = 0.22;

// x^(1/5) for x in (0, 1] by Newton's method from 1, which approaches the root from above:
// twelve steps reach it to the last bit or two from x = 0.045, the smallest value sRGB's curve
// takes here. Only +, ×, ÷, so every processor computes the same bits; libm's pow may differ
// between C libraries, and the shades a block is drawn in should not.
double fifthRoot(double x)
{
    double y = 1.0;
    for (int i = 0; i < 12; ++i) {
        const double y2 = y * y;
        y = (4.0 * y + x / (y2 * y2)) / 5.0;
    }
    return y;
}

// sRGB's curve, ((c + 0.055) / 1.055)^2.4 above the knee, with x^2.4 = x² · (x^(1/5))². Over all
// 2^24 colours its shades equal those of pow(x, 2.4).
double linearChannel(double c)
{
    if (c <= 0.04045)
        return c / 12.92;
    const double x = (c + 0.055) / 1.055;
    const double root = fifthRoot(x);
    return x * x * root * root;
}

double luminance(double r, double g, double b)
{
    return 0.2126 * linearChannel(r) + 0.7152 * linearChannel(g) + 0.0722 * linearChannel(b);
}

double hueChannel(double p, double q, double t)
{
    if (t < 0.0)
        t += 1.0;
    if (t > 1.0)
        t -= 1.0;
    if (t < 1.0 / 6.0)
        return p + (q - p) * 6.0 * t;
    if (t < 0.5)
        return q;
    if (t < 2.0 / 3.0)
        return p + (q - p) * (2.0 / 3.0 - t) * 6.0;
    return p;
}

struct Rgb {
    double r, g, b;
};

Rgb fromHsl(double h, double s, double l)
{
    if (s == 0.0)
        return {l, l, l};
    const double q = l < 0.5 ? l * (1.0 + s) : l + s - l * s;
    const double p = 2.0 * l - q;
    return {hueChannel(p, q, h + 1.0 / 3.0), hueChannel(p, q, h), hueChannel(p, q, h - 1.0 / 3.0)};
}

} // namespace

BlockColors* BlockColors::singleton()
{
    static BlockColors colors;
    return &colors;
}

BlockColors::BlockColors()
    : mPalette{
          {189, 21, 8}, // red
          {253, 115, 26}, // orange
          {254, 193, 25}, // yellow
          {87, 160, 8}, // green
          {32, 42, 93}, // navy
      }
{}

eng::RgbColor BlockColors::screenColor(const eng::RgbColor& color)
{
    const double r = color.r / 255.0, g = color.g / 255.0, b = color.b / 255.0;
    if (luminance(r, g, b) >= kMinLuminance)
        return color;

    // Hue and saturation as they are; the lightness raised just as far as the luminance needs.
    const double high = std::max({r, g, b}), low = std::min({r, g, b});
    const double lightness = (high + low) / 2.0;
    double hue = 0.0, saturation = 0.0;
    if (high > low) {
        const double d = high - low;
        saturation = lightness > 0.5 ? d / (2.0 - high - low) : d / (high + low);
        if (high == r)
            hue = (g - b) / d + (g < b ? 6.0 : 0.0);
        else if (high == g)
            hue = (b - r) / d + 2.0;
        else
            hue = (r - g) / d + 4.0;
        hue /= 6.0;
    }
    double dark = lightness, light = 1.0;
    for (int i = 0; i < 24; ++i) {
        const double mid = (dark + light) / 2.0;
        const Rgb c = fromHsl(hue, saturation, mid);
        (luminance(c.r, c.g, c.b) >= kMinLuminance ? light : dark) = mid;
    }
    const Rgb lifted = fromHsl(hue, saturation, light);
    auto channel = [](double c) { return static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0, 1.0) * 255.0)); };
    return eng::RgbColor(channel(lifted.r), channel(lifted.g), channel(lifted.b));
}
