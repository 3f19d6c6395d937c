/*
 * Checks two fixed lists reached through singletons: the block palette and the time attack
 * lengths. Both are compared element by element, so their order counts as well as their contents.
 * The palette test writes to the shared palette and has to restore it before it ends.
 */
#include "levels/BlockColors.h"
#include "levels/TTimeDefinition.h"
#include "levels/TimeContainer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(BlockColors, five_colours_in_order)
{
    const std::vector<eng::RgbColor> expected = {
        {236, 56, 44}, {253, 115, 26}, {254, 193, 25}, {87, 160, 8}, {80, 130, 245}};
    EXPECT_EQ(BlockColors::singleton()->mPalette, expected);
    // One shared palette, not a fresh copy per call: a change through one call shows in the next.
    BlockColors* colors = BlockColors::singleton();
    // A copy, not a reference, so it still holds the old colour for the restore below. Levels
    // point at this same palette.
    const eng::RgbColor first = colors->mPalette[0];
    colors->mPalette[0] = eng::RgbColor(1, 2, 3);
    EXPECT_EQ(BlockColors::singleton()->mPalette[0], eng::RgbColor(1, 2, 3));
    colors->mPalette[0] = first;
}

TEST(TimeContainer, three_time_attack_lengths_in_menu_order)
{
    struct Option {
        int seconds;
        const char* label;
    };
    const Option expected[] = {{240, "4 MINUTES"}, {360, "6 MINUTES"}, {480, "8 MINUTES"}};
    const TimeContainer* times = TimeContainer::singleton();
    // Fatal, because the loop indexes mDefinitions up to the expected size.
    ASSERT_EQ(times->mDefinitions.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(times->mDefinitions[i]->mSeconds, expected[i].seconds);
        EXPECT_EQ(std::string(times->mDefinitions[i]->mLabel), expected[i].label);
    }
    EXPECT_EQ(TimeContainer::singleton(), times);
}
