#include "levels/RandomSource.h"

#include <ctime>

namespace {

// x' = (a·x + c) mod 2^48, lrand48's constants; a draw is the top 31 of the 48 bits.
constexpr std::uint64_t kMultiplier = 0x5DEECE66Dull;
constexpr std::uint64_t kAddend = 0xBull;
constexpr std::uint64_t kStateMask = (std::uint64_t{1} << 48) - 1;
// srand48 puts the seed above this fixed low word.
constexpr std::uint64_t kSeedLowWord = 0x330Eull;

struct Generator {
    // The C library's sequence before any seeding starts from zero too.
    std::uint64_t state = 0;
    bool seedFixed = false;
    std::int64_t fixedSeed = 0;
};

Generator& generator()
{
    static Generator g;
    return g;
}

} // namespace

void RandomSource::seed(std::int64_t value)
{
    const std::uint64_t low32 = static_cast<std::uint64_t>(value) & 0xFFFFFFFFull;
    generator().state = (low32 << 16) | kSeedLowWord;
}

void RandomSource::seedForNewGame()
{
    const Generator& g = generator();
    seed(g.seedFixed ? g.fixedSeed : static_cast<std::int64_t>(std::time(nullptr)));
}

void RandomSource::fixSeed(std::int64_t value)
{
    Generator& g = generator();
    g.seedFixed = true;
    g.fixedSeed = value;
}

void RandomSource::releaseSeed()
{
    Generator& g = generator();
    g.seedFixed = false;
    g.fixedSeed = 0;
}

bool RandomSource::hasFixedSeed()
{
    return generator().seedFixed;
}

std::int32_t RandomSource::next()
{
    Generator& g = generator();
    // Unsigned 64-bit products wrap modulo 2^64, which the mask then takes modulo 2^48.
    g.state = (kMultiplier * g.state + kAddend) & kStateMask;
    return static_cast<std::int32_t>(g.state >> 17);
}

std::array<std::uint16_t, 3> RandomSource::state()
{
    const std::uint64_t x = generator().state;
    return {{static_cast<std::uint16_t>(x & 0xFFFF), static_cast<std::uint16_t>((x >> 16) & 0xFFFF),
             static_cast<std::uint16_t>((x >> 32) & 0xFFFF)}};
}

void RandomSource::restoreState(const std::array<std::uint16_t, 3>& words)
{
    generator().state = std::uint64_t{words[0]} | std::uint64_t{words[1]} << 16 | std::uint64_t{words[2]} << 32;
}
