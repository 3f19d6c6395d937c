#pragma once

#include <climits>
#include <cmath>
#include <cstdint>

// Sums of scores, coverages and totals stop at the top of their type instead of wrapping: a
// total that wrapped would turn a player's lifetime statistics negative, and the next start
// clamps them to 0.
namespace saturating {

inline int add(int a, int b)
{
    const long long sum = static_cast<long long>(a) + b;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

inline int multiply(int a, int b)
{
    const long long product = static_cast<long long>(a) * b;
    return product > INT_MAX ? INT_MAX : product < INT_MIN ? INT_MIN : static_cast<int>(product);
}

// Both at least 0, the sum no more than `most`.
inline std::int64_t addUpTo(std::int64_t a, std::int64_t b, std::int64_t most)
{
    return b > most - a ? most : a + b;
}

// A clock's whole seconds, truncated toward zero; NaN counts as 0 and the far ends as the ends
// of the int.
inline int wholeSeconds(float seconds)
{
    if (!(seconds > -2147483648.0f))
        return seconds < 0.0f ? INT_MIN : 0;
    if (seconds >= 2147483648.0f)
        return INT_MAX;
    return static_cast<int>(seconds);
}

} // namespace saturating
