#include "levels/BoardTileMapper.h"

BoardTileMapper* BoardTileMapper::sBoardTileMapper = nullptr;

BoardTileMapper* BoardTileMapper::singleton()
{
    if (!sBoardTileMapper)
        sBoardTileMapper = new BoardTileMapper();
    return sBoardTileMapper;
}

// Cells index the 9 x 9 board-frame texture, row by row from its top-left cell.
BoardTileMapper::BoardTileMapper()
{
    // Outline
    setPair('a', 0);
    setPair('b', 1);
    setPair('c', 2);
    setPair('d', 11);
    setPair('e', 20);
    setPair('f', 19);
    setPair('g', 18);
    setPair('h', 9);
    setPair('i', 4);
    setPair('j', 5);
    setPair('k', 14);
    setPair('l', 13);
    // Holes inside the board
    setPair('A', 27);
    setPair('B', 28);
    setPair('C', 29);
    setPair('D', 38);
    setPair('E', 47);
    setPair('F', 46);
    setPair('G', 45);
    setPair('H', 36);
    setPair('I', 31);
    setPair('J', 32);
    setPair('K', 41);
    setPair('L', 40);
    // Inner walls, and where they meet the outline
    setPair('1', 54);
    setPair('2', 55);
    setPair('3', 56);
    setPair('4', 65);
    setPair('5', 74);
    setPair('6', 73);
    setPair('7', 72);
    setPair('8', 63);
    setPair('!', 58);
    setPair('@', 59);
    setPair('#', 67);
    setPair('$', 68);
    setPair('%', 70);
    setPair('^', 7);
    setPair('&', 61);
    setPair('*', 24);
    // Three spare pieces no map uses, then the junction where a wall branches downwards
    setPair('x', 8);
    setPair('y', 26);
    setPair('q', 44);
    setPair('w', 53);
}

void BoardTileMapper::setPair(char character, int cell)
{
    mCharToCell[character] = cell;
    mCells[cell] = cell;
}

int BoardTileMapper::cellFor(char character) const
{
    const auto found = mCharToCell.find(character);
    return found == mCharToCell.end() ? -1 : found->second;
}
