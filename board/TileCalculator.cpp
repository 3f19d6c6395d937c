/*
 * Splits a texture's size into a row-by-row list of equal cell rectangles, keeping no state
 * between calls.
 */
#include "board/TileCalculator.h"

#include <algorithm>

std::vector<eng::Rect> TileCalculator::calculate(int textureWidth, int textureHeight, int columns, int rows)
{
    std::vector<eng::Rect> cells;
    if (columns <= 0 || rows <= 0)
        return cells;

    // Both operands are ints, so the remainder is dropped before the cast: 100 pixels over 3
    // columns give cells 33 wide, and the last pixel column falls in no cell.
    const float cellWidth = static_cast<float>(textureWidth / columns);
    const float cellHeight = static_cast<float>(textureHeight / rows);
    cells.reserve(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const float x = std::max(0.0f, column * cellWidth);
            const float y = std::max(0.0f, row * cellHeight);
            cells.emplace_back(x, y, cellWidth, cellHeight);
        }
    }
    return cells;
}
