#pragma once

#include <cstdint>

namespace eng {

// The random source of one particle system. Seeded explicitly, so a system replays the same
// particles for the same seed and frame times (tests and the headless driver rely on that).
class ParticleRandom {
public:
    explicit ParticleRandom(std::uint64_t seed = 0) { reseed(seed); }

    void reseed(std::uint64_t seed) { mState = seed; }
    // Uniform in [-1, 1]: the spread factor applied to every variance.
    float minusOneToOne();
    // Uniform in [0, 1).
    float zeroToOne();

private:
    std::uint64_t next();

    std::uint64_t mState = 0;
};

} // namespace eng
