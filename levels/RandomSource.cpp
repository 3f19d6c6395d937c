/*
 * Drives the process-wide lrand48 state; the fixed seed is stored apart from it, so fixSeed and
 * releaseSeed take effect only at the next seedForNewGame.
 */
#include "levels/RandomSource.h"

#include <cstdlib>
#include <ctime>

namespace {

// The separate flag lets 0 serve as a fixed seed.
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
