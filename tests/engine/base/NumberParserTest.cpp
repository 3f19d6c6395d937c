/*
 * Runs tables of texts, each with a range and an expected result, through the integer and the
 * floating-point parser, where an empty optional means the text was refused. The whole text has to
 * be the number, so a blank on either side is enough to refuse it.
 */
#include "engine/base/NumberParser.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using eng::NumberParser;

TEST(NumberParser, whole_numbers_are_digits_in_range_and_nothing_else)
{
    struct Case {
        const char* text;
        long long low, high;
        std::optional<long long> expected;
    };
    // Both bounds are inclusive: 10 passes in 0..10 and 11 does not. "-0" is refused in 0..5
    // although its value fits, so the sign is judged apart from the value. The long row of nines
    // must be refused, not clamped to LLONG_MAX.
    const Case cases[] = {
        {"0", 0, 10, 0},
        {"007", 0, 10, 7},
        {"10", 0, 10, 10},
        {"11", 0, 10, std::nullopt},
        {"-3", -5, 5, -3},
        {"-3", 0, 5, std::nullopt}, // no sign where the range has no negatives
        {"-0", 0, 5, std::nullopt},
        {"+3", 0, 5, std::nullopt},
        {"", 0, 5, std::nullopt},
        {"-", -5, 5, std::nullopt},
        {" 3", 0, 5, std::nullopt},
        {"3 ", 0, 5, std::nullopt},
        {"\v7", 0, 10, std::nullopt},
        {"\f7", 0, 10, std::nullopt},
        {"0x1", 0, 10, std::nullopt},
        {"1.0", 0, 10, std::nullopt},
        {"1e3", 0, 10000, std::nullopt},
        {"99999999999999999999999", LLONG_MIN, LLONG_MAX, std::nullopt},
        {"9223372036854775807", LLONG_MIN, LLONG_MAX, LLONG_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NumberParser::whole(c.text, c.low, c.high), c.expected);
    }
}

TEST(NumberParser, real_numbers_are_finite_decimals_in_range)
{
    struct Case {
        const char* text;
        double low, high;
        std::optional<double> expected;
    };
    // strtod would accept inf, nan, 0x1p3 and a leading tab, so these rows hold the parser to
    // plain decimals. 1e3 equals its upper bound and passes.
    const Case cases[] = {
        {"2.5", 0, 10, 2.5},
        {".5", 0, 10, 0.5},
        {"1.", 0, 10, 1.0},
        {"-4", -10, 10, -4.0},
        {"2.5E-1", 0, 10, 0.25},
        {"1e3", 0, 1000, 1000.0},
        {"1e30", -1e4, 1e4, std::nullopt}, // a pan of 1e30 pixels
        {"1e400", -1e4, 1e4, std::nullopt},
        {"-1", 0, 10, std::nullopt},
        {"inf", -1e4, 1e4, std::nullopt},
        {"nan", -1e4, 1e4, std::nullopt},
        {"0x1p3", 0, 100, std::nullopt},
        {"1,5", 0, 10, std::nullopt},
        {".", 0, 10, std::nullopt},
        {"1e", 0, 10, std::nullopt},
        {"e3", 0, 10, std::nullopt},
        {"\t1", 0, 10, std::nullopt},
        {"1\v", 0, 10, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NumberParser::real(c.text, c.low, c.high), c.expected);
    }
    // A std::string keeps a NUL and what follows it: that is not a number.
    EXPECT_EQ(NumberParser::real(std::string("5\0junk", 6), 0, 10), std::nullopt);
    // The length is spelled out because a string built from the bare literal would end at the NUL
    // and hold a valid "5".
    EXPECT_EQ(NumberParser::whole(std::string("5\0junk", 6), 0, 10), std::nullopt);
}

} // namespace
