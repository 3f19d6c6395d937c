/*
 * Keeps the whole generator state in the low 48 bits of one integer, which seeding, drawing and
 * restoring all replace.
 */
#include "model/Random48.h"

namespace {

constexpr std::uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr std::uint64_t kAddend = 0xBULL;
constexpr std::uint64_t kMask = (std::uint64_t(1) << 48) - 1;

} // namespace

void Random48::seed(std::int64_t value)
{
    mState = ((static_cast<std::uint64_t>(value) & 0xFFFFFFFFULL) << 16) | 0x330EULL;
}

std::int32_t Random48::next()
{
    // Unsigned overflow wraps modulo 2^64, which leaves the low 48 bits exact for the mask.
    mState = (kMultiplier * mState + kAddend) & kMask;
    // Dropping 17 of 48 bits leaves 31, so the result is never negative.
    return static_cast<std::int32_t>(mState >> 17);
}

std::array<std::uint16_t, 3> Random48::words() const
{
    return {{static_cast<std::uint16_t>(mState), static_cast<std::uint16_t>(mState >> 16),
             static_cast<std::uint16_t>(mState >> 32)}};
}

void Random48::setWords(const std::array<std::uint16_t, 3>& w)
{
    mState = std::uint64_t(w[0]) | (std::uint64_t(w[1]) << 16) | (std::uint64_t(w[2]) << 32);
}
