// The board-frame atlas draws a closed, continuous outline for every built-in map: cut the
// atlas the way the board does, put each map's frame cells side by side, and look at every
// edge between two cells.
#include "AssetFiles.h"
#include "app/ResourcePath40px.h"
#include "app/ResourcePath60px.h"
#include "app/ResourcePath90px.h"
#include "levels/BoardTileMapper.h"
#include "levels/LevelMaps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

using assettest::Picture;

namespace {

// A view of one map's rows: it owns nothing and relies on the LevelMaps arrays staying alive.
struct Map {
    const char* name;
    const std::string* rows;
    int count;
};

// The field's name becomes the label in failure messages. std::size takes the row count from the
// array's type, so a field that was only a pointer would not compile.
#define TESSARIX_MAP(field)                                                                                            \
    Map                                                                                                                \
    {                                                                                                                  \
#field, LevelMaps::field, static_cast < int>(std::size(LevelMaps::field))                                      \
    }
const Map kMaps[] = {TESSARIX_MAP(sAppetizerSmall),
                     TESSARIX_MAP(sAppetizerLarge),
                     TESSARIX_MAP(sTwistSmall),
                     TESSARIX_MAP(sTwistLarge),
                     TESSARIX_MAP(sCross),
                     TESSARIX_MAP(sSquare),
                     TESSARIX_MAP(sDoubleL),
                     TESSARIX_MAP(sCake),
                     TESSARIX_MAP(sCPlusPlus),
                     TESSARIX_MAP(sRects),
                     TESSARIX_MAP(sPuzzle),
                     TESSARIX_MAP(sStairs),
                     TESSARIX_MAP(sT),
                     TESSARIX_MAP(sLayers),
                     TESSARIX_MAP(sSunflower)};
#undef TESSARIX_MAP

// The edge of a cell to read; edgeAlpha and the neighbour table share these values.
enum class Side { Top, Bottom, Left, Right };

// Alpha along one edge of an atlas cell, one value per pixel of the edge, read on the cell's
// outermost pixel row or column.
std::vector<float> edgeAlpha(const Picture& atlas, int tile, int cell, Side side)
{
    // Cells are numbered row by row, nine to a row. With a tile of 60, cell 20 is column 2 of row
    // 2, so its corner is at 120,120 and its right edge is read at x 179.
    int ox = (cell % 9) * tile, oy = (cell / 9) * tile;
    std::vector<float> out(tile);
    for (int i = 0; i < tile; ++i) {
        // Top and bottom edges are read from left to right, left and right edges from top to
        // bottom. Two touching edges therefore line up index by index, which the seam check needs.
        int x = ox, y = oy;
        switch (side) {
        case Side::Top: x += i; break;
        case Side::Bottom:
            x += i;
            y += tile - 1;
            break;
        case Side::Left: y += i; break;
        case Side::Right:
            x += tile - 1;
            y += i;
            break;
        }
        out[i] = atlas.alpha(x, y);
    }
    return out;
}

// Any position outside the map counts as 'o', so cells on the border need no special case when
// their neighbours are looked up. The first row sets the width for the whole map, so no row may be
// shorter than it.
char at(const Map& m, int x, int y)
{
    if (y < 0 || y >= m.count || x < 0 || x >= static_cast<int>(m.rows[0].size()))
        return 'o';
    return m.rows[y][x];
}

// One step to an adjacent cell, with the edge of the current cell and the edge of the other cell
// that touch there.
struct Neighbour {
    int dx, dy;
    Side mine, theirs;
};
// y grows downwards, so dy -1 is the cell above: its bottom edge meets this cell's top edge. Each
// entry must pair opposite sides, or the seam check would compare edges that do not touch.
const Neighbour kSides[] = {{0, -1, Side::Top, Side::Bottom},
                            {0, 1, Side::Bottom, Side::Top},
                            {-1, 0, Side::Left, Side::Right},
                            {1, 0, Side::Right, Side::Left}};

// Averages the half-open range from..to, which must not be empty because its length is the
// divisor.
float mean(const std::vector<float>& v, size_t from, size_t to)
{
    float s = 0;
    for (size_t i = from; i < to; ++i)
        s += v[i];
    return s / (to - from);
}

} // namespace

TEST(BoardFrameSeams, every_map_draws_a_closed_continuous_frame)
{
    IMG_Init(IMG_INIT_PNG);
    // The mapper turns a map character into an atlas cell number, so the test picks the same cells
    // as any other user of the mapper.
    const BoardTileMapper* mapper = BoardTileMapper::singleton();
    const ResourcePath90px large({1280, 720});
    const ResourcePath60px medium({800, 480});
    const ResourcePath40px small({480, 320});
    for (const ResourcePath* set : {static_cast<const ResourcePath*>(&large), static_cast<const ResourcePath*>(&medium),
                                    static_cast<const ResourcePath*>(&small)}) {
        const int t = set->tileSize;
        Picture atlas = assettest::loadPicture(assettest::assetPath(set->boardFrame));
        // edgeAlpha assumes nine cells to a row of exactly this tile size; with another width
        // every cell position would be off, so the test stops here.
        ASSERT_EQ(atlas.width, 9 * t) << set->boardFrame;
        for (const Map& map : kMaps) {
            const int width = static_cast<int>(map.rows[0].size());
            for (int y = 0; y < map.count; ++y)
                for (int x = 0; x < width; ++x) {
                    const char c = at(map, x, y);
                    const int cell = mapper->cellFor(c);
                    // Only frame cells are examined. Free tiles, empty space and characters
                    // without an atlas cell are skipped as starting points, though a free tile or
                    // empty space still counts as a neighbour below.
                    if (c == 'X' || c == 'o' || cell < 0)
                        continue;
                    // All four sides are visited, so a seam between two frame cells is compared
                    // once from each of them.
                    for (const Neighbour& n : kSides) {
                        SCOPED_TRACE(std::string(map.name) + " '" + c + "' at " + std::to_string(x) + "," +
                                     std::to_string(y) + " tile " + std::to_string(t));
                        const char other = at(map, x + n.dx, y + n.dy);
                        std::vector<float> mine = edgeAlpha(atlas, t, cell, n.mine);
                        // Against a free tile the outer fifth at each end is left out, so the
                        // corners do not weigh on the mean. A tile of 60 gives pixels 12 to 47.
                        // The empty-space check below uses the full edge instead.
                        const size_t a = t / 5, b = t - t / 5; // the middle of the edge
                        if (other == 'X') {
                            // The rim hugs every free tile.
                            EXPECT_GT(mean(mine, a, b), 0.97f) << "no rim against the tile";
                        } else if (other == 'o') {
                            // Nothing runs out into the empty space around the board.
                            EXPECT_LT(mean(mine, 0, t), 0.03f) << "frame spills into empty space";
                        } else {
                            // Two frame cells side by side continue each other.
                            std::vector<float> theirs = edgeAlpha(atlas, t, mapper->cellFor(other), n.theirs);
                            // The largest difference at any pixel decides, not the mean, so a
                            // short break in the line cannot be averaged away.
                            float worst = 0;
                            for (int i = 0; i < t; ++i)
                                worst = std::max(worst, std::fabs(mine[i] - theirs[i]));
                            EXPECT_LT(worst, 0.2f) << "seam against '" << other << "'";
                        }
                    }
                }
        }
    }
}
