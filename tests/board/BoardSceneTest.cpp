/*
 * Checks what a board refresh draws, by reading back the sprites in the mark and block batches.
 * The border tests draw a small map with characters, refresh, and turn each mark sprite back into
 * its cell and atlas number for comparison. The block tests place figures, change the model, and
 * check which effects come at once and which wait for updateBoardScene. They advance animations
 * with run, so a sprite can be looked at before and after its action.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/actions/TintTo.h"
#include "engine/gfx/Texture2D.h"
#include "model/BlockColors.h"
#include "support/BoardScene.h"

namespace {

using testsupport::BoardScene;
using Pieces = std::map<std::pair<int, int>, std::vector<int>>;

// The border pieces drawn, by cell: atlas cell numbers (6 columns, row by row) in drawing order.
Pieces drawnPieces(const Board& board)
{
    const eng::Size atlas = board.mMarkBatch->texture()->contentSize();
    const float cellWidth = static_cast<float>(static_cast<int>(atlas.width) / 6);
    const float cellHeight = static_cast<float>(static_cast<int>(atlas.height) / 3);
    Pieces pieces;
    for (const eng::Node* node : board.mMarkBatch->children()) {
        const auto* piece = static_cast<const eng::Sprite*>(node);
        // The sprite's position leads back to its cell, so a piece drawn in the wrong place turns
        // up under another key.
        const std::pair<int, int> cell = board.converToBoard(piece->position().x, piece->position().y);
        const eng::Rect& rect = piece->textureRect();
        // Cell sizes are cut to whole pixels, 6 cells across and 3 down. A rectangle starting at
        // column 4 of row 1 gives 1 * 6 + 4 = 10.
        pieces[cell].push_back(static_cast<int>(rect.origin.y / cellHeight) * 6 +
                               static_cast<int>(rect.origin.x / cellWidth));
    }
    return pieces;
}

// One map of six rows by six cells and its expected border. The pieces are compared as a whole
// map, so a cell left out of it must get no piece.
struct BorderCase {
    const char* name;
    std::vector<const char*> picture; // '#' covered
    Pieces pieces; // every cell that gets a piece
};

class BoardBorder : public BoardScene {};

TEST_F(BoardBorder, covered_cells_get_the_pieces_their_neighbours_call_for)
{
    // Cells are {column, row}. In the third case (2, 2) has covered cells above and to the left,
    // which gives edge piece 14, and its open diagonal (1, 1) adds corner 10 on top. Cells (2, 1)
    // and (1, 2) have one covered neighbour each and get nothing.
    const std::vector<BorderCase> cases = {
        {"lone cell: no piece", {"......", "......", "..#...", "......", "......", "......"}, {}},
        {"3 x 3 square: the nine edges, no corner",
         {"......", ".###..", ".###..", ".###..", "......", "......"},
         {{{1, 1}, {0}},
          {{2, 1}, {1}},
          {{3, 1}, {2}},
          {{1, 2}, {6}},
          {{2, 2}, {7}},
          {{3, 2}, {8}},
          {{1, 3}, {12}},
          {{2, 3}, {13}},
          {{3, 3}, {14}}}},
        {"inner corner open at the top-left, on a bottom-right edge piece",
         {"......", "..#...", ".##...", "......", "......", "......"},
         {{{2, 2}, {14, 10}}}},
        {"the same shape on the outer ring: the edge piece only",
         {"......", "....o#", "....##", "......", "......", "......"},
         {{{5, 2}, {14}}}},
        {"top-left and bottom-right open: the double corner 6",
         {"......", "..#...", ".###..", "..#...", "......", "......"},
         {{{2, 2}, {7, 5}}}},
        {"top-right and bottom-left open: the double corner 9",
         {"......", ".##...", ".###..", "..##..", "......", "......"},
         {{{1, 1}, {0}},
          {{2, 1}, {2}},
          {{1, 2}, {12}},
          {{2, 2}, {7, 11}},
          {{3, 2}, {2}},
          {{2, 3}, {12}},
          {{3, 3}, {14}}}},
        {"a row: left-right neighbours only, no piece",
         {"......", "......", ".###..", "......", "......", "......"},
         {}},
        {"top-left and top-right open: bottom edge 13 and only the top-left corner",
         {"......", "..#...", ".###..", "......", "......", "......"},
         {{{2, 2}, {13, 10}}}},
    };
    for (const BorderCase& c : cases) {
        SCOPED_TRACE(c.name);
        drawBoard({c.picture[0], c.picture[1], c.picture[2], c.picture[3], c.picture[4], c.picture[5]});
        // The cases share one board, so pieces left over from the case before would show up in the
        // comparison.
        board->updateBoardScene();
        EXPECT_EQ(drawnPieces(*board), c.pieces);
        int covered = 0;
        for (const char* row : c.picture)
            covered += static_cast<int>(std::count(row, row + 6, '#'));
        EXPECT_EQ(board->mCoveredCount, covered);
    }
}

TEST_F(BoardBorder, neighbour_values_follow_the_masks)
{
    drawBoard({"......", "..#...", ".##...", "......", "......", "......"});
    // Below adds 1 and right adds 2, while above and left share the 4 and the 8, 12 together.
    EXPECT_EQ(board->getCrossCheckValueAt(2, 2), 12); // above and left
    EXPECT_EQ(board->getCrossCheckValueAt(2, 1), 1); // below
    EXPECT_EQ(board->getCrossCheckValueAt(1, 2), 2); // right
    EXPECT_EQ(board->getCornerCheckValueAt(2, 2), 7);
    EXPECT_TRUE(board->getSingleCornerCheckValueAt(2, 2, Board::sTopLeftCorner));
    // A corner needs both sides next to it covered: above and left are, below and right are not,
    // though both diagonals are open.
    EXPECT_FALSE(board->getSingleCornerCheckValueAt(2, 2, Board::sBottomRightCorner));
    // Outside the grid counts as not covered, and the ring never has a corner.
    drawBoard({"##....", "##....", "......", "......", "......", "......"});
    // Right and below are covered, 2 + 1 = 3; the cells beyond the edge add nothing.
    EXPECT_EQ(board->getCrossCheckValueAt(0, 0), 3);
    EXPECT_EQ(board->getCornerCheckValueAt(0, 0), 0);
    EXPECT_FALSE(board->getSingleCornerCheckValueAt(1, 0, Board::sBottomLeftCorner));
}

class BoardBlocks : public BoardScene {};

TEST_F(BoardBlocks, new_tiles_pop_up_from_a_quarter_and_unchanged_ones_keep_their_actions)
{
    freeBoard(6, 6);
    my_shared_ptr<TileBlock> first = placeBlock({{1, 1}, {2, 1}, {3, 1}, {3, 2}}, eng::RgbColor(10, 200, 30));
    board->updateBoardScene();
    ASSERT_EQ(blockBatch->childrenCount(), 4u);
    EXPECT_FALSE(first->mAppearing);
    EXPECT_EQ(first->mAppearedTiles, 4);
    eng::Sprite* kept = board->mBlockSprites[3][2];
    ASSERT_NE(kept, nullptr);
    EXPECT_FLOAT_EQ(kept->scale(), 0.25f);
    EXPECT_EQ(kept->color(), eng::RgbColor(10, 200, 30));
    // Tiles are 90 points and rows count down from the top, so cell (3, 2) is at x 270, 180 points
    // below the window's top.
    EXPECT_EQ(kept->position(), eng::Point(3 * 90.0f, kWinHeight - 2 * 90.0f));
    run(0.25f);
    for (auto [x, y] : std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {3, 1}, {3, 2}})
        EXPECT_NEAR(board->mBlockSprites[x][y]->scale(), 1.0f, 1e-4f);

    // A second figure: only its own tiles are new; the first keeps its sprites and their tint.
    kept->runAction(eng::TintTo::create(1.0f, eng::RgbColor(255, 255, 255)));
    placeBlock({{0, 4}, {1, 4}});
    board->updateBoardScene();
    EXPECT_EQ(blockBatch->childrenCount(), 6u);
    EXPECT_EQ(board->mBlockSprites[3][2], kept);
    // The one-second tint serves as a marker: still running, it shows that the refresh neither
    // replaced the sprite nor stopped its actions.
    EXPECT_EQ(kept->numberOfRunningActions(), 1u);
    EXPECT_FLOAT_EQ(board->mBlockSprites[0][4]->scale(), 0.25f);

    // A cell that is no longer a block loses its sprite at the next refresh.
    board->mTileStates[0][4] = TILE_FREE;
    board->mBlocks[0][4].reset();
    board->updateBoardScene();
    EXPECT_EQ(board->mBlockSprites[0][4], nullptr);
    EXPECT_EQ(blockBatch->childrenCount(), 5u);
}

TEST_F(BoardBlocks, a_filling_removal_covers_and_frees_its_cells_and_lightens_its_blocks_once)
{
    freeBoard(6, 6);
    // Four tiles in row 1, of which the filling's columns 1 to 3 take three and leave (0, 1).
    my_shared_ptr<TileBlock> crossing = placeBlock({{0, 1}, {1, 1}, {2, 1}, {3, 1}}, eng::RgbColor(200, 100, 0));
    placeRectangle(1, 2, 3, 2);
    board->updateBoardScene();
    FillBlockBox fill(BoundingBox::fromSize(1, 1, 3, 3), board);

    board->removeBlocksAfterFilling(fill);
    // Each channel goes a fifth of the way to 255: 200 + 55 / 5 = 211, 100 + 155 / 5 = 131, 0 +
    // 255 / 5 = 51. Three tiles are lost in this one call, yet the step is taken once.
    EXPECT_EQ(crossing->mBaseColor, eng::RgbColor(211, 131, 51));
    EXPECT_EQ(crossing->mColor, eng::RgbColor(211, 131, 51));
    EXPECT_EQ(crossing->mBlocksCount, 1);
    EXPECT_TRUE(crossing->fragment());
    for (int x = 1; x <= 3; ++x)
        for (int y = 1; y <= 3; ++y) {
            EXPECT_EQ(board->mTileStates[x][y], TILE_FREE);
            EXPECT_TRUE(board->mCovered[x][y]);
            EXPECT_EQ(board->mBlocks[x][y], nullptr);
        }
    // Sprites go at the refresh, which also draws the border and counts the covered cells.
    EXPECT_NE(board->mBlockSprites[1][1], nullptr);
    board->updateBoardScene();
    EXPECT_EQ(board->mBlockSprites[1][1], nullptr);
    EXPECT_EQ(board->mCoveredCount, 9);
    EXPECT_EQ(markBatch->childrenCount(), 9u);

    // A second loss does not lighten it again.
    crossing->mBlocksCount = 2;
    board->mBlocks[2][1] = crossing;
    board->mTileStates[2][1] = TILE_BLOCK;
    board->removeBlocksAfterFilling(FillBlockBox(BoundingBox::fromSize(2, 1, 1, 1), board));
    EXPECT_EQ(crossing->mBaseColor, eng::RgbColor(211, 131, 51));
}

TEST_F(BoardBlocks, removing_fragments_takes_those_outside_fillings_and_restarts_those_inside)
{
    freeBoard(8, 6);
    my_shared_ptr<TileBlock> whole = placeBlock({{0, 0}, {1, 0}});
    my_shared_ptr<TileBlock> outside = placeBlock({{0, 5}, {1, 5}, {2, 5}});
    my_shared_ptr<TileBlock> inside = placeBlock({{5, 2}, {6, 2}});
    board->updateBoardScene();
    outside->decBlocksCount(); // both have lost a tile elsewhere
    inside->decBlocksCount();
    outside->mAge = inside->mAge = 8;
    // A filling over the inside fragment's cells.
    filling->onFilledBlockCreated(FillBlockBox(BoundingBox::fromSize(4, 1, 3, 3), board));
    eng::Sprite* vanishing = board->mBlockSprites[1][5];
    // Keeps the sprite readable after the board and the batch have let go of it; the release at
    // the end of the test matches this.
    vanishing->retain();

    board->removeAllFragments();
    EXPECT_EQ(board->mTileStates[1][5], TILE_FREE);
    EXPECT_FALSE(board->mCovered[1][5]);
    EXPECT_EQ(board->mBlocks[1][5], nullptr);
    EXPECT_EQ(board->mBlockSprites[1][5], nullptr);
    // Three tiles, less the decrement above, less one for each of the three removed cells: 3 - 1 -
    // 3 = -1.
    EXPECT_EQ(outside->mBlocksCount, -1);
    // The filling spans columns 4 to 6 and rows 1 to 3, so (5, 2) and (6, 2) keep their tiles and
    // the block's age goes back from 8 to 0.
    EXPECT_EQ(inside->mAge, 0);
    EXPECT_EQ(board->mTileStates[5][2], TILE_BLOCK);
    EXPECT_EQ(board->mTileStates[0][0], TILE_BLOCK); // never lost a tile
    EXPECT_EQ(whole.use_count(), 3);

    // The tile shrinks and fades in its base colour (as the board shows it), then leaves the batch.
    EXPECT_EQ(vanishing->parent(), blockBatch);
    EXPECT_EQ(vanishing->color(), BlockColors::screenColor(outside->mBaseColor));
    run(0.55f);
    EXPECT_EQ(vanishing->parent(), nullptr);
    EXPECT_EQ(vanishing->opacity(), 0);
    vanishing->release();
}

} // namespace
