#pragma once

#include <array>
#include <cstdint>

// The one random sequence behind the figure and colour draws: the C library's lrand48, seeded
// through this class only. A new game seeds it from the wall clock unless a fixed seed was set
// (the headless driver's --seed, tests), which then seeds every new game the same way.
class RandomSource {
public:
    RandomSource() = delete;

    // Seeds the sequence now.
    static void seed(long value);
    // Called when a game scene is built: the fixed seed if there is one, else the time in seconds.
    static void seedForNewGame();
    // Every later seedForNewGame uses `value` instead of the clock.
    static void fixSeed(long value);
    // Back to seeding from the clock.
    static void releaseSeed();
    static bool hasFixedSeed();

    // The next draw, in [0, 2^31).
    static long next();

    // The sequence's 48-bit state, low word first, and putting one back: a saved game goes on
    // with the very draws it would have made.
    static std::array<std::uint16_t, 3> state();
    static void restoreState(const std::array<std::uint16_t, 3>& words);
};
