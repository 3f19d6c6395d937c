#include "model/RandomSource.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

// The draws a seed gives are part of every recorded and saved game: they are pinned here as the
// C library's lrand48 gave them after srand48 on x86-64, and every processor must give the same.
TEST(RandomSource, seeds_give_the_draws_lrand48_gave)
{
    struct Case {
        std::int64_t seed;
        // The first three draws, and the one after the first ten thousand.
        std::int32_t first, second, third, afterTenThousand;
    };
    const Case cases[] = {
        {0, 366850414, 1610402240, 206956554, 1939142970},
        {1, 89400484, 976015093, 1792756325, 291917072},
        {31, 355837191, 1271753500, 2122109184, 267264051},
        // Only the low 32 bits of a seed count: a negative seed, one past 2^31 and one past 2^32
        // are the seeds a 64-bit srand48 made of them.
        {-1, 644300343, 97305740, 768640432, 1438885219},
        {2147483648LL, 1440592238, 536660416, 1280698378, 865401146},
        {5000000000LL, 1071101550, 2079255232, 1746138378, 688275002},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed));
        RandomSource::seed(c.seed);
        EXPECT_EQ(RandomSource::next(), c.first);
        EXPECT_EQ(RandomSource::next(), c.second);
        EXPECT_EQ(RandomSource::next(), c.third);
        for (int i = 0; i < 10000 - 3; ++i)
            RandomSource::next();
        EXPECT_EQ(RandomSource::next(), c.afterTenThousand);
    }
}

TEST(RandomSource, state_words_are_the_48_bits_low_word_first)
{
    // srand48(1) makes the state 0x0000'0001'330E.
    RandomSource::seed(1);
    const std::array<std::uint16_t, 3> seeded = RandomSource::state();
    EXPECT_EQ(seeded[0], 0x330E);
    EXPECT_EQ(seeded[1], 0x0001);
    EXPECT_EQ(seeded[2], 0x0000);

    // The largest state wraps to the addend's step: (a·(2^48 − 1) + 11) mod 2^48 = 11 − a.
    RandomSource::restoreState({{0xFFFF, 0xFFFF, 0xFFFF}});
    RandomSource::next();
    const std::uint64_t expected = ((std::uint64_t{1} << 48) + 11 - 0x5DEECE66DULL) & 0xFFFFFFFFFFFFULL;
    const std::array<std::uint16_t, 3> wrapped = RandomSource::state();
    EXPECT_EQ(std::uint64_t{wrapped[0]} | std::uint64_t{wrapped[1]} << 16 | std::uint64_t{wrapped[2]} << 32, expected);
}
