/*
 * Forwards every call to one process-wide generator, kept with the optional fixed seed in a single
 * shared object. fixSeed() and releaseSeed() only change what the next seedForNewGame() does; the
 * running sequence goes on undisturbed.
 */
#include "model/RandomSource.h"

#include <ctime>

namespace {

struct Shared {
    Shared() { generator.setWords({{0, 0, 0}}); } // unseeded, the sequence starts from zero
    Random48 generator;
    bool seedFixed = false;
    std::int64_t fixedSeed = 0;
};

Shared& shared()
{
    // Built on first use, so it is ready even for calls made during static initialisation.
    static Shared s;
    return s;
}

} // namespace

Random48& RandomSource::generator()
{
    return shared().generator;
}

void RandomSource::seed(std::int64_t value)
{
    shared().generator.seed(value);
}

void RandomSource::seedForNewGame()
{
    const Shared& s = shared();
    // The flag decides, not the value, so 0 works as a fixed seed. Clock seeds taken within the
    // same second are equal.
    seed(s.seedFixed ? s.fixedSeed : static_cast<std::int64_t>(std::time(nullptr)));
}

void RandomSource::fixSeed(std::int64_t value)
{
    Shared& s = shared();
    s.seedFixed = true;
    s.fixedSeed = value;
}

void RandomSource::releaseSeed()
{
    Shared& s = shared();
    s.seedFixed = false;
    s.fixedSeed = 0;
}

bool RandomSource::hasFixedSeed()
{
    return shared().seedFixed;
}

std::int32_t RandomSource::next()
{
    return shared().generator.next();
}

std::array<std::uint16_t, 3> RandomSource::state()
{
    return shared().generator.words();
}

void RandomSource::restoreState(const std::array<std::uint16_t, 3>& words)
{
    shared().generator.setWords(words);
}
