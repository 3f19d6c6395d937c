#include "model/BlockColors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(BlockColors, five_colours_in_order)
{
    const std::vector<eng::RgbColor> expected = {{189, 21, 8},
                                                 {253, 115, 26},
                                                 {254, 193, 25},
                                                 {87, 160, 8},
                                                 {32, 42, 93}};
    EXPECT_EQ(BlockColors::singleton()->mPalette, expected);
    // One shared palette, not a fresh copy per call: a change through one call shows in the next.
    BlockColors* colors = BlockColors::singleton();
    const eng::RgbColor first = colors->mPalette[0];
    colors->mPalette[0] = eng::RgbColor(1, 2, 3);
    EXPECT_EQ(BlockColors::singleton()->mPalette[0], eng::RgbColor(1, 2, 3));
    colors->mPalette[0] = first;
}

// Dark colours are drawn lighter in their own hue; the rest, and the palette itself, stay.
TEST(BlockColors, dark_colours_get_a_lighter_screen_shade_of_the_same_hue)
{
    struct Case {
        eng::RgbColor color;
        bool lifted;
    };
    const Case cases[] = {{{189, 21, 8}, true},     {{253, 115, 26}, false}, {{254, 193, 25}, false},
                          {{87, 160, 8}, false},    {{32, 42, 93}, true},    {{0, 0, 0}, true},
                          {{248, 231, 230}, false}, {{255, 255, 255}, false}};
    for (const Case& c : cases) {
        const eng::RgbColor shade = BlockColors::screenColor(c.color);
        SCOPED_TRACE(std::to_string(c.color.r) + "," + std::to_string(c.color.g) + "," + std::to_string(c.color.b));
        if (!c.lifted) {
            EXPECT_EQ(shade, c.color);
            continue;
        }
        EXPECT_GT(shade.r + shade.g + shade.b, c.color.r + c.color.g + c.color.b);
        // The strongest channel stays the strongest: red stays red, navy stays blue.
        const auto strongest = [](const eng::RgbColor& x) { return x.r >= x.g && x.r >= x.b ? 0 : x.g >= x.b ? 1 : 2; };
        if (c.color.r != c.color.g || c.color.g != c.color.b) {
            EXPECT_EQ(strongest(shade), strongest(c.color));
        }
        // Lifting again changes nothing: the shade already reads.
        EXPECT_EQ(BlockColors::screenColor(shade), shade);
    }
}

// The shades themselves are pinned: they come from the sRGB curve, computed with +, × and ÷
// only, so every processor and C library draws a block in the same colour.
TEST(BlockColors, dark_shades_are_the_same_on_every_processor)
{
    struct Case {
        eng::RgbColor color, shade;
    };
    const Case cases[] = {{{189, 21, 8}, {246, 51, 36}},
                          {{32, 42, 93}, {108, 124, 204}},
                          {{0, 0, 0}, {129, 129, 129}},
                          {{20, 20, 230}, {114, 114, 243}}};
    for (const Case& c : cases)
        EXPECT_EQ(BlockColors::screenColor(c.color), c.shade);
}
