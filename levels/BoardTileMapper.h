#pragma once

#include <map>

// Which board-frame texture cell each map character shows. Built once with its fixed table and
// never changed; "X" (a tile) and "o" (nothing) have no entry.
class BoardTileMapper {
public:
    // The one mapper, created with new on first use and kept until the process ends.
    static BoardTileMapper* singleton();
    static BoardTileMapper* sBoardTileMapper;

    BoardTileMapper();
    BoardTileMapper(const BoardTileMapper&) = delete;
    BoardTileMapper& operator=(const BoardTileMapper&) = delete;

    // Enters (or replaces) the character's cell and adds the cell to mCells.
    void setPair(char character, int cell);

    // The frame cell of a map character, or -1 when it has none.
    int cellFor(char character) const;

    std::map<char, int> mCharToCell;
    // The frame cells maps can use, each mapped to itself; the board draws only these.
    std::map<int, int> mCells;
};
