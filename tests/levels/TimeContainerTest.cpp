/*
 * Checks that the one shared TimeContainer offers exactly three time attack lengths, each with its
 * seconds and label, in a fixed order.
 */
#include "levels/TimeContainer.h"
#include "levels/TTimeDefinition.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

TEST(TimeContainer, three_time_attack_lengths_in_menu_order)
{
    struct Option {
        int seconds;
        const char* label;
    };
    const Option expected[] = {{240, "4 MINUTES"}, {360, "6 MINUTES"}, {480, "8 MINUTES"}};
    const TimeContainer* times = TimeContainer::singleton();
    ASSERT_EQ(times->mDefinitions.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(times->mDefinitions[i]->mSeconds, expected[i].seconds);
        // Wrapping the label in std::string compares the text, not the address of a literal.
        EXPECT_EQ(std::string(times->mDefinitions[i]->mLabel), expected[i].label);
    }
    EXPECT_EQ(TimeContainer::singleton(), times);
}
