/*
 * Turns text patterns into grids of cells, rotates grids and packs them into one integer for
 * comparison. The fromString overloads share one template, which fills the grid and then packs it;
 * rotateCW90 ends with the same step. Code that edits a grid has to pack it again, because equals
 * reads the sizes and the packed value, not the cells.
 */
#include "figures/FigureMask.h"

#include <algorithm>
#include <cstdint>

namespace {

// The set character is the first character of `set`.
template <class Row>
FigureMask buildFromRows(const Row* rows, int count, const std::string& set)
{
    if (!rows || count <= 0 || set.empty())
        return FigureMask();
    const std::string first(rows[0]);
    // The first row fixes the column count; characters of a later row beyond it are ignored.
    FigureMask mask(count, static_cast<int>(first.size()));
    for (int r = 0; r < mask.mRows; ++r) {
        const std::string row(rows[r]);
        // A short row leaves its missing cells clear rather than reading past its end.
        const int n = std::min(mask.mCols, static_cast<int>(row.size()));
        for (int c = 0; c < n; ++c)
            mask.mGrid[r][c] = row[c] == set[0];
    }
    mask.calculateBitMask();
    return mask;
}

} // namespace

FigureMask::FigureMask() : mBitMask(0), mRows(0), mCols(0) {}

FigureMask::FigureMask(int rows, int cols)
    : mGrid(static_cast<size_t>(std::max(rows, 0)), std::vector<bool>(static_cast<size_t>(std::max(cols, 0)), false)),
      mBitMask(0), mRows(std::max(rows, 0)), mCols(std::max(cols, 0))
{}

FigureMask FigureMask::fromString(const std::string* rows, int count, char set)
{
    return buildFromRows(rows, count, std::string(1, set));
}

FigureMask FigureMask::fromString(const std::string* rows, int count, const std::string& set)
{
    return buildFromRows(rows, count, set);
}

FigureMask FigureMask::fromString(const char* const* rows, int count, char set)
{
    return buildFromRows(rows, count, std::string(1, set));
}

FigureMask FigureMask::fromString(const char* const* rows, int count, const std::string& set)
{
    return buildFromRows(rows, count, set);
}

FigureMask FigureMask::rotateCW90(const FigureMask& source)
{
    FigureMask turned(source.mCols, source.mRows);
    // Column becomes row, and rows count back from the right. For {"ooX", "XXX"} the set cell
    // [0][2] moves to [2][1] of a 3 x 2 grid.
    for (int r = 0; r < source.mRows; ++r)
        for (int c = 0; c < source.mCols; ++c)
            turned.mGrid[c][source.mRows - 1 - r] = source.mGrid[r][c];
    turned.calculateBitMask();
    return turned;
}

void FigureMask::calculateBitMask()
{
    // Unsigned, so a box of more than 32 cells wraps instead of overflowing.
    std::uint32_t value = 0;
    // Each cell shifts the earlier ones up by one bit: cells 0, 1, 1, 1 give 0, 1, 3, 7.
    for (int r = 0; r < mRows; ++r)
        for (int c = 0; c < mCols; ++c)
            value = (value << 1) | (mGrid[r][c] ? 1u : 0u);
    mBitMask = static_cast<int>(value);
}

bool FigureMask::equals(const FigureMask& other) const
{
    return mRows == other.mRows && mCols == other.mCols && mBitMask == other.mBitMask;
}

bool FigureMask::isWhithinBoundingBox(const FigureMask& other) const
{
    return other.mRows <= mRows && other.mCols <= mCols;
}

std::string toBinaryString(int value)
{
    // Unsigned, so a negative value shifts in zeros and prints all 32 digits.
    const std::uint32_t bits = static_cast<std::uint32_t>(value);
    std::string text;
    bool started = false;
    for (int bit = 31; bit >= 0; --bit) {
        const bool set = (bits >> bit) & 1u;
        // Stays true from the first set bit on, so later zeros are kept: 5 gives "101".
        started = started || set;
        if (started)
            text.push_back(set ? '1' : '0');
    }
    return text;
}
