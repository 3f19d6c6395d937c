#include "engine/particles/ParticleRandom.h"

namespace eng {

// splitmix64: tiny state, full period, and good enough spread for visual noise.
std::uint64_t ParticleRandom::next()
{
    std::uint64_t z = (mState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float ParticleRandom::zeroToOne()
{
    // The top 24 bits fit a float mantissa exactly, so the result never rounds up to 1.
    return static_cast<float>(next() >> 40) * (1.0f / 16777216.0f);
}

float ParticleRandom::minusOneToOne()
{
    return static_cast<float>(next() >> 40) * (2.0f / 16777215.0f) - 1.0f;
}

} // namespace eng
