/*
 * Loads each level map into a board and compares the resulting grids with the map text. kMaps
 * holds the expected width and free tile count, levelFor wraps a map in a short-lived level, and
 * loadMap fills the tile states, the frame cells and the playable count. Map text is indexed row
 * first, rows[y][x], while the grids are indexed column first, [x][y]. Further tests check the
 * drawn frame itself, repeated loading, and load called without the counting step.
 */
#include "TestBoard.h"

#include "levels/BoardTileMapper.h"
#include "levels/LevelMaps.h"
#include "levels/LevelsLoader.h"
#include "model/BlockColors.h"
#include "model/BoardGrid.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <string>

namespace {

// Points at the rows in LevelMaps without owning them; freeTiles is the expected number of 'X'
// characters.
struct MapCase {
    const char* name;
    const std::string* rows;
    int rowCount;
    int width;
    int freeTiles;
};

// Taking the array by reference lets the compiler deduce N, so the row count comes from the map
// itself: sCross, with 9 rows, gives rowCount 9.
template <std::size_t N>
constexpr MapCase mapCase(const char* name, const std::string (&rows)[N], int width, int freeTiles)
{
    return {name, rows, static_cast<int>(N), width, freeTiles};
}

// Tests below pick CROSS as kMaps[4] and SQUARE as kMaps[5], so inserting a map before them would
// change what they test.
const MapCase kMaps[] = {
    mapCase("APPETIZER small", LevelMaps::sAppetizerSmall, 12, 50),
    mapCase("APPETIZER large", LevelMaps::sAppetizerLarge, 12, 80),
    mapCase("TWIST small", LevelMaps::sTwistSmall, 12, 46),
    mapCase("TWIST large", LevelMaps::sTwistLarge, 16, 90),
    mapCase("CROSS", LevelMaps::sCross, 11, 39),
    mapCase("SQUARE", LevelMaps::sSquare, 21, 212),
    mapCase("DOUBLE L", LevelMaps::sDoubleL, 25, 258),
    mapCase("CAKE", LevelMaps::sCake, 17, 81),
    mapCase("C++", LevelMaps::sCPlusPlus, 20, 284),
    mapCase("RECTS", LevelMaps::sRects, 24, 279),
    mapCase("PUZZLE", LevelMaps::sPuzzle, 22, 309),
    mapCase("STAIRS", LevelMaps::sStairs, 15, 150),
    mapCase("T", LevelMaps::sT, 30, 196),
    mapCase("LAYERS", LevelMaps::sLayers, 23, 270),
    mapCase("SUNFLOWER", LevelMaps::sSunflower, 23, 225),
};

// Parallel to kMaps, one height per map in the same order. Written by hand because rowCount is
// deduced and would silently follow a row added or lost by accident.
const int kMapHeights[] = {8, 11, 8, 11, 9, 15, 15, 12, 21, 17, 20, 16, 15, 17, 24};

// The level gets no figures, so it can load its map but has none to draw.
LevelsLoader levelFor(const MapCase& map)
{
    return LevelsLoader(0, 100, map.name, map.rows, map.rowCount, {}, BlockColors::singleton()->mPalette, 0.9f, 2.0f,
                        false);
}

} // namespace

TEST(LevelMaps, every_map_loads_with_its_size_free_tiles_and_frame)
{
    const BoardTileMapper* mapper = BoardTileMapper::singleton();
    for (size_t m = 0; m < std::size(kMaps); ++m) {
        const MapCase& map = kMaps[m];
        EXPECT_EQ(map.rowCount, kMapHeights[m]) << map.name;
        TestBoard board;
        LevelsLoader level = levelFor(map);
        level.loadMap(board.get());

        // Fatal checks, because the loops below index the grids up to these sizes.
        ASSERT_EQ(board->mWidth, map.width) << map.name;
        ASSERT_EQ(board->mHeight, map.rowCount) << map.name;
        EXPECT_EQ(board->mPlayableCount, map.freeTiles) << map.name;
        // A bare grid (what a game without a scene plays on), over leftovers of a larger map,
        // loads the same as the board node.
        BoardGrid grid;
        // 30 by 30 is large enough for every map, and cell 29,29 lies outside all of them, so the
        // grids compare equal only if loading cuts them down to the map's size.
        grid.resizeGrids(30, 30);
        grid.mTileStates[29][29] = TILE_BLOCK;
        level.loadMap(&grid);
        EXPECT_EQ(grid.mWidth, map.width) << map.name;
        EXPECT_EQ(grid.mTileStates, board->mTileStates) << map.name;
        EXPECT_EQ(grid.mFrameCells, board->mFrameCells) << map.name;
        EXPECT_EQ(grid.mPlayableCount, map.freeTiles) << map.name;
        for (int y = 0; y < map.rowCount; ++y) {
            ASSERT_EQ(static_cast<int>(map.rows[y].size()), map.width) << map.name << " row " << y;
            for (int x = 0; x < map.width; ++x) {
                const char c = map.rows[y][x];
                EXPECT_EQ(board->mTileStates[x][y], c == 'X' ? TILE_FREE : TILE_NONE)
                    << map.name << " " << x << "," << y;
                const auto cell = mapper->mCharToCell.find(c);
                const int expected = cell == mapper->mCharToCell.end() ? -1 : cell->second;
                EXPECT_EQ(board->mFrameCells[x][y], expected) << map.name << " " << x << "," << y;
                // Holds in both directions: a mistyped map character such as '?' has no cell
                // either and would pass the check above with -1, but it fails here.
                EXPECT_EQ(board->mFrameCells[x][y] == -1, c == 'X' || c == 'o') << map.name << " '" << c << "'";
            }
        }
    }
}

// The frame has to enclose the tiles: fill scans and neighbour tests never look past it.
TEST(LevelMaps, free_tiles_are_enclosed_by_frame_cells)
{
    for (const MapCase& map : kMaps) {
        for (int y = 0; y < map.rowCount; ++y) {
            for (int x = 0; x < map.width; ++x) {
                if (map.rows[y][x] != 'X')
                    continue;
                EXPECT_TRUE(x > 0 && y > 0 && x < map.width - 1 && y < map.rowCount - 1)
                    << map.name << ": tile on the edge at " << x << "," << y;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        // A tile on the edge is reported above without stopping the test, so
                        // neighbours need a bounds check before they are read. For the CROSS tile
                        // at 4,1 the scan covers x 3 to 5 and y 0 to 2, corners included.
                        if (nx >= 0 && ny >= 0 && nx < map.width && ny < map.rowCount) {
                            EXPECT_NE(map.rows[ny][nx], 'o')
                                << map.name << ": tile " << x << "," << y << " touches nothing";
                        }
                    }
                }
            }
        }
    }
}

TEST(LevelMaps, cross_loads_as_drawn)
{
    TestBoard board;
    LevelsLoader level = levelFor(kMaps[4]);
    level.loadMap(board.get());
    EXPECT_EQ(board->mWidth, 11);
    EXPECT_EQ(board->mHeight, 9);
    EXPECT_EQ(board->mPlayableCount, 39);
    // The grid index is x, then y: [3][2] is the fourth character of the third row.
    EXPECT_EQ(board->mFrameCells[3][2], 4); // "i"
    EXPECT_EQ(board->mFrameCells[0][0], -1); // "o"
    EXPECT_EQ(board->mTileStates[0][0], TILE_NONE);
    EXPECT_EQ(board->mFrameCells[4][1], -1); // "X"
    EXPECT_EQ(board->mTileStates[4][1], TILE_FREE);
    EXPECT_EQ(board->mFrameCells[10][8], -1); // "o" in the corner
    EXPECT_EQ(board->mFrameCells[3][0], 0); // "a"
}

TEST(LevelMaps, loading_again_replaces_the_board_contents)
{
    TestBoard once;
    levelFor(kMaps[4]).loadMap(once.get());

    TestBoard again;
    levelFor(kMaps[5]).loadMap(again.get()); // SQUARE first, larger
    // 5,5 lies inside the 11 by 9 of CROSS too, so a load that only resized the grids would leave
    // this block behind.
    again->mTileStates[5][5] = TILE_BLOCK;
    levelFor(kMaps[4]).loadMap(again.get());
    levelFor(kMaps[4]).loadMap(again.get());

    EXPECT_EQ(again->mWidth, once->mWidth);
    EXPECT_EQ(again->mHeight, once->mHeight);
    EXPECT_EQ(again->mTileStates, once->mTileStates);
    EXPECT_EQ(again->mFrameCells, once->mFrameCells);
    // Two loads of CROSS in a row still give 39, not 78, so loadMap must start its count anew.
    EXPECT_EQ(again->mPlayableCount, 39);
}

TEST(LevelMaps, load_alone_writes_the_grids_but_not_the_count)
{
    TestBoard board;
    // A marker value: counting CROSS would replace it with 39.
    board->mPlayableCount = 7;
    LevelsLoader level = levelFor(kMaps[4]);
    level.load(board.get());
    EXPECT_EQ(board->mTileStates[4][1], TILE_FREE);
    EXPECT_EQ(board->mPlayableCount, 7);
}
