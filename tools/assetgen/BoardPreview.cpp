/*
 * Composes one picture of a fixed sample board from three character maps of 14 columns and 11
 * rows. The layers go onto a single image, so later steps cover earlier ones: background, free
 * tiles and frame cells, border pieces of the covered area, tinted blocks, and last the filling
 * with its frame. Neighbour tests on the maps choose the atlas cells, and the atlases are drawn
 * for the same tile size, so pieces can be cut out and placed on a plain grid.
 */
#include "tools/assetgen/BoardPreview.h"

#include "tools/assetgen/BorderAtlas.h"
#include "tools/assetgen/FrameAtlas.h"
#include "tools/assetgen/Look.h"
#include "tools/assetgen/ScreenArt.h"
#include "tools/assetgen/TileArt.h"

#include <string>
#include <vector>

namespace assetgen {

namespace {

// 'X' free tile, 'o' nothing, 'H' a cell of a hole, '#' outline or wall. Blocks and covered cells are laid
// over free tiles by the second and third maps.
const std::vector<std::string> kLayout = {
    "oooooooooooooo", "o############o", "o#XXXXX#XXXX#o", "o#XXXXX#XXXX#o", "o#XXHHX#XXXX#o", "o#XXHHX######o",
    "o#XXXXXXXXXX#o", "o#XXXXXXXXXX#o", "o#XXXXXXX####o", "o#XXXXXXX#oooo", "o#########oooo",
};
// Keep the same rows and columns as kLayout, because draw indexes this map without a bounds check.
// Letters are keys for tintOf; a dot leaves the cell alone.
const std::vector<std::string> kBlocks = {
    "..............", "..............", "..ra..........", "..rayy........", "...g..........", "..gg..........",
    "..nnn.........", "..............", "..............", "..............", "..............",
};
const std::vector<std::string> kCovered = {
    "..............", "..............", "..............", "..............", "..............", "..............",
    "......CCCCC...", "....CCCCC.....", "....CC........", "...CCC........", "..............",
};

// Positions off the map count as no match, so callers can test the neighbours of border cells
// without checking the edges first.
bool at(const std::vector<std::string>& g, int x, int y, char c)
{
    return y >= 0 && y < static_cast<int>(g.size()) && x >= 0 && x < static_cast<int>(g[y].size()) && g[y][x] == c;
}

Rgba tintOf(char c)
{
    switch (c) {
    case 'r': return look::blockRed();
    case 'a': return look::blockOrange();
    case 'y': return look::blockYellow();
    case 'g': return look::blockGreen();
    // Takes the 'n' of kBlocks, and any letter not listed above.
    default: return look::blockNavy();
    }
}

} // namespace

Image BoardPreview::draw(int tile, int borderWidth)
{
    const int rows = static_cast<int>(kLayout.size()), cols = static_cast<int>(kLayout[0].size());
    Image img = ScreenArt::background(cols * tile, rows * tile);
    Image frame = FrameAtlas::draw(tile);
    Image empty = TileArt::blockEmpty(tile);
    Image element = TileArt::blockElement(tile);
    Image mark = BorderAtlas::markBorder(tile);
    Image fill = BorderAtlas::fillBorder(tile, borderWidth);
    // Copies one tile from an atlas numbered row by row: index 13 with six columns comes from
    // column 1, row 2.
    auto cell = [&](const Image& atlas, int columns, int index, int x, int y) {
        img.draw(atlas.crop((index % columns) * tile, (index / columns) * tile, tile, tile), x * tile, y * tile);
    };
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x) {
            char c = kLayout[y][x];
            if (c == 'X') {
                img.draw(empty, x * tile, y * tile);
                continue;
            }
            if (c == 'o')
                continue;
            // Hole, outline and wall cells share this path, and only free tiles around them set
            // bits. The cell at (1, 1) touches just the tile to its south-east, so cellFor returns
            // 0.
            uint8_t bits = 0;
            const struct {
                int dx, dy;
                uint8_t bit;
            } around[] = {{0, -1, FrameAtlas::N}, {0, 1, FrameAtlas::S},   {1, 0, FrameAtlas::E},
                          {-1, 0, FrameAtlas::W}, {1, -1, FrameAtlas::NE}, {-1, -1, FrameAtlas::NW},
                          {1, 1, FrameAtlas::SE}, {-1, 1, FrameAtlas::SW}};
            for (const auto& a : around)
                if (at(kLayout, x + a.dx, y + a.dy, 'X'))
                    bits |= a.bit;
            int index = FrameAtlas::cellFor(bits);
            // A neighbourhood without a matching cell gives -1 and leaves the background showing.
            if (index >= 0)
                cell(frame, FrameAtlas::kColumns, index, x, y);
        }
    // Covered area: the edge piece from the covered neighbours, then the inner-corner piece.
    auto covered = [&](int x, int y) { return at(kCovered, x, y, 'C'); };
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x) {
            if (!covered(x, y))
                continue;
            // Up is 8, left 4, right 2, down 1. Cell (6, 6) has covered cells right and below, so
            // 3 selects atlas cell 0, the top-left corner. Fewer than two covered neighbours, or
            // only an opposite pair, map to -1.
            int cross = (covered(x, y - 1) ? 8 : 0) | (covered(x - 1, y) ? 4 : 0) | (covered(x + 1, y) ? 2 : 0) |
                        (covered(x, y + 1) ? 1 : 0);
            const int edgeCell[16] = {-1, -1, -1, 0, -1, 2, -1, 1, -1, -1, 12, 6, 14, 8, 13, 7};
            if (edgeCell[cross] >= 0)
                cell(mark, BorderAtlas::kColumns, edgeCell[cross], x, y);
            // An inner corner needs both side neighbours covered and the diagonal between them
            // uncovered.
            auto open = [&](int dx, int dy) {
                return covered(x + dx, y) && !covered(x + dx, y + dy) && covered(x, y + dy);
            };
            bool tl = open(-1, -1), tr = open(1, -1), br = open(1, 1), bl = open(-1, 1);
            // Diagonal pairs are tested first, or tl alone would win and br would be lost. Cell
            // (6, 7) has only tl, so 7 selects atlas cell 10, laid over its bottom edge.
            int corner = (tl && br) ? 6 : (tr && bl) ? 9 : tl ? 7 : tr ? 11 : bl ? 13 : br ? 14 : 0;
            const int cornerCell[16] = {-1, -1, -1, -1, -1, -1, 5, 10, -1, 11, -1, 9, -1, 4, 3, -1};
            if (cornerCell[corner] >= 0)
                cell(mark, BorderAtlas::kColumns, cornerCell[corner], x, y);
        }
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x)
            if (kBlocks[y][x] != '.')
                img.draw(element.tinted(tintOf(kBlocks[y][x])), x * tile, y * tile);
    // A grown 3 × 3 filling in the right room: the blue inside, then its frame.
    const int left = 8, top = 2;
    Rgba inside = rgb255(26, 140, 255);
    float d = static_cast<float>(borderWidth);
    // Inset by the border width on each side: tile 60 and border 4 give a 172-pixel square within
    // 180. The frame's line is one pixel wider than the inset, so it must be drawn afterwards to
    // hide this edge.
    img.paint(
        [&](float px, float py) {
            return sdBox(px, py, (left + 1.5f) * tile, (top + 1.5f) * tile, 1.5f * tile - d, 1.5f * tile - d, 0);
        },
        inside, left * tile, top * tile, (left + 3) * tile, (top + 3) * tile);
    // Cells come from the atlas' left half; the middle is skipped because fillBorder leaves that
    // cell empty.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (!(r == 1 && c == 1))
                cell(fill, BorderAtlas::kColumns, r * 6 + c, left + c, top + r);
    return img;
}

} // namespace assetgen
