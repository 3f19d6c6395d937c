#pragma once

#include <cstdint>

namespace eng {

// Three unsigned 8-bit channels; opacity is kept apart, as a node property.
struct RgbColor {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    constexpr RgbColor() = default;
    constexpr RgbColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) : r(red), g(green), b(blue) {}

    constexpr bool operator==(const RgbColor& o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(const RgbColor& o) const { return !(*this == o); }

    static constexpr RgbColor white() { return {255, 255, 255}; }
    static constexpr RgbColor black() { return {0, 0, 0}; }
};

struct RgbaColor {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    constexpr RgbaColor() = default;
    constexpr RgbaColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha)
    {}
    constexpr RgbaColor(const RgbColor& c, std::uint8_t alpha) : r(c.r), g(c.g), b(c.b), a(alpha) {}
};

// A channel scaled by alpha / 255, rounded: the colour pictures with premultiplied alpha hold.
constexpr std::uint8_t premultiply(std::uint8_t channel, std::uint8_t alpha)
{
    return static_cast<std::uint8_t>((channel * alpha + 127) / 255);
}

constexpr RgbaColor premultiplied(const RgbColor& c, std::uint8_t alpha)
{
    return {premultiply(c.r, alpha), premultiply(c.g, alpha), premultiply(c.b, alpha), alpha};
}

// Floating-point colour with channels in [0, 1], used by particles and the renderer.
struct ColorF {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
};

} // namespace eng
