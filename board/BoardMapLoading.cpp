// The level loader's forms for the board node. They live with the board: the board knows the
// level catalogue (its frame cells come from the tile mapper), the catalogue knows only the
// grid (BoardGrid), so neither folder includes the other's in a circle.
#include "board/Board.h"
#include "levels/LevelsLoader.h"

void LevelsLoader::loadMapFromAscii(Board* board, const std::string* map, int rows)
{
    if (!board || !map || rows <= 0)
        return;
    // The node's own sizing: the grids, its sprites' grid and the layout for the window.
    board->setBoardDimensions(static_cast<int>(map[0].size()), rows);
    writeMap(*board, map, rows);
}

void LevelsLoader::loadMap(Board* board)
{
    if (!board)
        return;
    load(board);
    countPlayable(*board);
}
