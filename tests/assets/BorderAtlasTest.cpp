// The mark-border and fill-border atlases hold their pieces in the cells the board and the
// filling cut them from: a line on every closed side of a piece, none where the area goes on.
#include "AssetFiles.h"
#include "app/ResourcePath40px.h"
#include "app/ResourcePath60px.h"
#include "app/ResourcePath90px.h"

#include <gtest/gtest.h>

#include <memory>

using assettest::Picture;

namespace {

// Closed sides of the edge pieces, by cell: t(op), l(eft), r(ight), b(ottom).
struct Piece {
    int cell;
    const char* closed;
};
const Piece kEdgePieces[] = {{0, "tl"}, {1, "t"},   {2, "tr"}, {6, "l"},  {7, ""},
                             {8, "r"},  {12, "bl"}, {13, "b"}, {14, "br"}};

// Mean alpha of the middle half of one side of a 6-column atlas cell, on its outermost pixels.
float sideAlpha(const Picture& atlas, int tile, int cell, char side)
{
    int ox = (cell % 6) * tile, oy = (cell / 6) * tile;
    float sum = 0;
    int n = 0;
    for (int i = tile / 4; i < tile - tile / 4; ++i, ++n) {
        int x = ox, y = oy;
        if (side == 't')
            x += i;
        if (side == 'b')
            x += i, y += tile - 1;
        if (side == 'l')
            y += i;
        if (side == 'r')
            x += tile - 1, y += i;
        sum += atlas.alpha(x, y);
    }
    return sum / n;
}

float cellMaxAlpha(const Picture& atlas, int tile, int cell)
{
    float top = 0;
    for (int y = 0; y < tile; ++y)
        for (int x = 0; x < tile; ++x)
            top = std::max(top, atlas.alpha((cell % 6) * tile + x, (cell / 6) * tile + y));
    return top;
}

std::vector<std::unique_ptr<ResourcePath>> threeSets()
{
    std::vector<std::unique_ptr<ResourcePath>> sets;
    sets.emplace_back(new ResourcePath90px({1280, 720}));
    sets.emplace_back(new ResourcePath60px({800, 480}));
    sets.emplace_back(new ResourcePath40px({480, 320}));
    return sets;
}

} // namespace

TEST(BorderAtlas, pieces_close_only_their_closed_sides)
{
    IMG_Init(IMG_INIT_PNG);
    for (const auto& set : threeSets()) {
        const int t = set->tileSize;
        for (const char* rel : {set->markBorder, set->fillBorder}) {
            SCOPED_TRACE(rel);
            Picture atlas = assettest::loadPicture(assettest::assetPath(rel));
            ASSERT_EQ(atlas.width, 6 * t);
            const bool fill = std::string(rel).find("fill_border") != std::string::npos;
            for (const Piece& p : kEdgePieces) {
                if (fill && p.cell == 7)
                    continue; // a filling's inside is painted, not cut
                for (char side : std::string("tlrb")) {
                    float a = sideAlpha(atlas, t, p.cell, side);
                    if (std::string(p.closed).find(side) != std::string::npos) {
                        EXPECT_GT(a, 0.85f) << "cell " << p.cell << " side " << side << " has no line";
                    } else if (!fill) {
                        // The covered area runs on: the same wash as the inside piece.
                        EXPECT_NEAR(a, sideAlpha(atlas, t, 7, side), 0.05f) << "cell " << p.cell << " side " << side;
                    } else {
                        EXPECT_LT(a, 0.5f) << "cell " << p.cell << " side " << side;
                    }
                }
            }
        }
    }
}

TEST(BorderAtlas, inner_corners_fill_only_their_open_corner)
{
    // Mark-border cells 3-5 and 9-11: the small square where two neighbours' lines meet.
    struct Corner {
        int cell;
        bool tl, tr, bl, br;
    };
    const Corner corners[] = {{3, false, false, false, true},  {4, false, false, true, false},
                              {5, true, false, false, true},   {9, false, true, false, false},
                              {10, true, false, false, false}, {11, false, true, true, false}};
    for (const auto& set : threeSets()) {
        const int t = set->tileSize;
        Picture atlas = assettest::loadPicture(assettest::assetPath(set->markBorder));
        ASSERT_TRUE(atlas.ok());
        for (const Corner& c : corners) {
            int ox = (c.cell % 6) * t, oy = (c.cell / 6) * t;
            EXPECT_EQ(atlas.alpha(ox, oy) > 0.85f, c.tl) << c.cell;
            EXPECT_EQ(atlas.alpha(ox + t - 1, oy) > 0.85f, c.tr) << c.cell;
            EXPECT_EQ(atlas.alpha(ox, oy + t - 1) > 0.85f, c.bl) << c.cell;
            EXPECT_EQ(atlas.alpha(ox + t - 1, oy + t - 1) > 0.85f, c.br) << c.cell;
            EXPECT_LT(atlas.alpha(ox + t / 2, oy + t / 2), 0.05f) << c.cell << ": the middle stays clear";
        }
        for (int unused : {15, 16, 17})
            EXPECT_LT(cellMaxAlpha(atlas, t, unused), 0.05f) << unused;
    }
}
