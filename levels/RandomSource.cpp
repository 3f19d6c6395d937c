#include "levels/RandomSource.h"

#include <cstdlib>
#include <ctime>

namespace {

struct FixedSeed {
    bool set = false;
    long value = 0;
};

FixedSeed& fixedSeed()
{
    static FixedSeed seed;
    return seed;
}

} // namespace

void RandomSource::seed(long value)
{
    srand48(value);
}

void RandomSource::seedForNewGame()
{
    const FixedSeed& fixed = fixedSeed();
    seed(fixed.set ? fixed.value : static_cast<long>(std::time(nullptr)));
}

void RandomSource::fixSeed(long value)
{
    fixedSeed() = FixedSeed{true, value};
}

void RandomSource::releaseSeed()
{
    fixedSeed() = FixedSeed{};
}

bool RandomSource::hasFixedSeed()
{
    return fixedSeed().set;
}

long RandomSource::next()
{
    return lrand48();
}

std::array<std::uint16_t, 3> RandomSource::state()
{
    // seed48 hands back the state it replaces; putting it straight back leaves the sequence as
    // it was (the multiplier and addend are the defaults, which srand48 keeps too).
    unsigned short scratch[3] = {0, 0, 0};
    const unsigned short* previous = seed48(scratch);
    unsigned short words[3] = {previous[0], previous[1], previous[2]};
    seed48(words);
    return {{words[0], words[1], words[2]}};
}

void RandomSource::restoreState(const std::array<std::uint16_t, 3>& words)
{
    unsigned short copy[3] = {words[0], words[1], words[2]};
    seed48(copy);
}
