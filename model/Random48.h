#pragma once

#include <array>
#include <cstdint>

// The 48-bit linear congruential sequence of the C library's lrand48 (x' = 0x5DEECE66D · x + 11
// mod 2^48, each draw the top 31 bits), in exact integer arithmetic: the same draws on every
// processor and C library, and a state that is three plain words.
class Random48 {
public:
    // As srand48(seed): the low 32 bits of the seed above 0x330E.
    void seed(std::int64_t value);
    // The next draw, in [0, 2^31).
    std::int32_t next();
    // The state, low word first, as seed48 hands it over and takes it.
    std::array<std::uint16_t, 3> words() const;
    void setWords(const std::array<std::uint16_t, 3>& words);

private:
    std::uint64_t mState = 0x1234ABCD330EULL; // lrand48's state before any seeding
};
