/*
 * Pins the table that turns a map character into a frame cell index. The shared mapper is compared
 * as a whole with a list spelled out here, then probed through cellFor, which answers -1 for
 * characters outside the table. Changes are tried on a local mapper, so the shared one stays as
 * built.
 */
#include "levels/BoardTileMapper.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// Character and frame cell, in the order the mapper enters them.
const char* const kPairs = "a 0 b 1 c 2 d 11 e 20 f 19 g 18 h 9 i 4 j 5 k 14 l 13 "
                           "A 27 B 28 C 29 D 38 E 47 F 46 G 45 H 36 I 31 J 32 K 41 L 40 "
                           "1 54 2 55 3 56 4 65 5 74 6 73 7 72 8 63 ! 58 @ 59 # 67 $ 68 % 70 ^ 7 & 61 * 24 "
                           "x 8 y 26 q 44 w 53";

} // namespace

TEST(BoardTileMapper, every_frame_character_has_its_cell)
{
    const BoardTileMapper* mapper = BoardTileMapper::singleton();
    ASSERT_EQ(BoardTileMapper::sBoardTileMapper, mapper);
    EXPECT_EQ(BoardTileMapper::singleton(), mapper);

    // Extraction skips blanks and reads one char, then an int, so "1 54" gives the character '1'
    // with cell 54.
    std::istringstream in(kPairs);
    std::map<char, int> expected;
    char c;
    int cell;
    while (in >> c >> cell)
        expected[c] = cell;
    ASSERT_EQ(expected.size(), 44u);
    EXPECT_EQ(mapper->mCharToCell, expected);

    // Every cell is a usable frame cell mapped to itself, unused characters' cells included.
    std::map<int, int> cells;
    for (const auto& [character, index] : expected)
        cells[index] = index;
    EXPECT_EQ(mapper->mCells, cells);
    for (char unused : {'6', '8', 'q', 'x', 'y'})
        EXPECT_EQ(mapper->mCells.count(mapper->mCharToCell.at(unused)), 1u) << unused;
}

TEST(BoardTileMapper, tiles_empty_cells_and_unknown_characters_have_no_frame_cell)
{
    const BoardTileMapper* mapper = BoardTileMapper::singleton();
    for (char c : {'X', 'o', 'Z', ' ', '?'}) {
        EXPECT_EQ(mapper->mCharToCell.count(c), 0u) << c;
        EXPECT_EQ(mapper->cellFor(c), -1) << c;
    }
    EXPECT_EQ(mapper->cellFor('w'), 53);
}

TEST(BoardTileMapper, set_pair_replaces_the_character_and_adds_the_cell)
{
    BoardTileMapper mapper;
    // The table above gives 'a' cell 0 and has no cell 80, so finding both new entries shows that
    // setPair wrote both maps.
    mapper.setPair('a', 80);
    EXPECT_EQ(mapper.cellFor('a'), 80);
    EXPECT_EQ(mapper.mCells.at(80), 80);
}
