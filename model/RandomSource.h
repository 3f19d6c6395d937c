#pragma once

#include <array>
#include <cstdint>

#include "model/Random48.h"

// The one random sequence behind the game scene's figure and colour draws, seeded through this
// class only. A new game seeds it from the wall clock unless a fixed seed was set (the game's
// launch settings, the headless driver's `seed`, tests), which then seeds every new game the
// same way.
//
// The sequence is a shared Random48: lrand48's draws in exact integer arithmetic, so a game
// recorded or saved on a phone draws the same figures on a desktop. Seeds are 64-bit on every
// processor; as with srand48, only their low 32 bits count.
class RandomSource {
public:
    RandomSource() = delete;

    // The shared generator itself, for code that takes a Random48 (the saved game's copy).
    static Random48& generator();

    // Seeds the sequence now.
    static void seed(std::int64_t value);
    // Called when a game scene is built: the fixed seed if there is one, else the time in seconds.
    static void seedForNewGame();
    // Every later seedForNewGame uses `value` instead of the clock.
    static void fixSeed(std::int64_t value);
    // Back to seeding from the clock.
    static void releaseSeed();
    static bool hasFixedSeed();

    // The next draw, in [0, 2^31).
    static std::int32_t next();

    // The sequence's 48-bit state, low word first, and putting one back: a saved game goes on
    // with the very draws it would have made.
    static std::array<std::uint16_t, 3> state();
    static void restoreState(const std::array<std::uint16_t, 3>& words);
};
