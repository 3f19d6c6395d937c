// The summary's duration text.

#include "menus/GameSummary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/GameContainer.h"

namespace {

TEST(FormatDuration, rounds_up_to_whole_seconds_and_shows_hours_and_days_only_when_there_are_any)
{
    struct Case {
        float seconds;
        const char* text;
    };
    // Rounding up comes before the split into units: 59.2 becomes 60 and shows as 1:00. 3725 is
    // 3600 + 2 * 60 + 5, shown as 1:2:05: minutes are not padded after hours, while seconds keep
    // two digits.
    const Case cases[] = {
        {0.0f, "0:00"},
        {0.2f, "0:01"},
        {59.2f, "1:00"},
        {61.0f, "1:01"},
        {3599.5f, "1:0:00"},
        {3725.0f, "1:2:05"},
        {86399.0f, "23:59:59"},
        {86400.0f, "1 day 0:0:00"},
        {90061.0f, "1 day 1:1:01"},
        {172800.0f, "2 days 0:0:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameSummary::formatDuration(c.seconds), c.text) << c.seconds;
}

// A damaged store can hold any float; the text stays a duration, within a century of play.
TEST(FormatDuration, times_out_of_range_show_as_none_or_a_century)
{
    // NaN compares false with every number, so a plain "below zero" test would not catch it.
    EXPECT_EQ(GameSummary::formatDuration(std::nanf("")), "0:00");
    EXPECT_EQ(GameSummary::formatDuration(-5.0f), "0:00");
    const std::string century = GameSummary::formatDuration(static_cast<float>(GameContainer::kMaxOverallSeconds));
    EXPECT_EQ(century.rfind("3650", 0), 0u) << century;
    // Converting a float beyond an integer type's range is undefined in C++, so the limit has to
    // be applied before such a conversion.
    EXPECT_EQ(GameSummary::formatDuration(INFINITY), century);
    EXPECT_EQ(GameSummary::formatDuration(1.0e30f), century);
}

} // namespace
