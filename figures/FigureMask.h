#pragma once

#include <string>
#include <vector>

// A shape of tiles cut to its own bounding box, together with its cells packed into one integer.
// Value type: copies freely. Shapes compare by size and packed value, never by the grid alone,
// because masks of different sizes can pack to the same number ("XXX" and its upright turn are 7).
class FigureMask {
public:
    FigureMask();
    // A rows x cols grid with every cell clear; negative sizes count as 0.
    FigureMask(int rows, int cols);

    // Builds a mask from `count` pattern strings, the first at `rows`; a cell is set where the
    // character equals `set`. Every row must be as long as the first one.
    static FigureMask fromString(const std::string* rows, int count, char set = 'X');
    static FigureMask fromString(const std::string* rows, int count, const std::string& set);
    static FigureMask fromString(const char* const* rows, int count, char set = 'X');
    static FigureMask fromString(const char* const* rows, int count, const std::string& set);

    // The source turned a quarter turn clockwise: its top row becomes the right column.
    static FigureMask rotateCW90(const FigureMask& source);

    // Packs mGrid into mBitMask, row by row from the top, each row from the left; the
    // bottom-right cell ends in bit 0. Call after editing mGrid directly.
    void calculateBitMask();

    bool equals(const FigureMask& other) const;
    // True when `other` fits inside this box without turning; cells are not compared.
    bool isWhithinBoundingBox(const FigureMask& other) const;

    // Cells indexed [row][column]; row 0 is the top row.
    std::vector<std::vector<bool>> mGrid;
    int mBitMask;
    int mRows;
    int mCols;
};

// The value in base 2, most significant set bit first, without leading zeros ("10111" for 23).
// 0 has no set bit and gives the empty text.
std::string toBinaryString(int value);
