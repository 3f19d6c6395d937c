/*
 * Checks where the bot puts a figure and how its finger then draws it. The placement tests write a
 * board as rows of text, turn it into a snapshot and ask for the best cells for one figure. The
 * stroke tests split a figure's cells into strokes and replay them through the figure's own
 * matching, so the matcher judges the answer and not a fixed list of strokes. No game is started:
 * both planners work on plain cells, snapshots and the shared figure library.
 */
#include "bot/PlacementPlanner.h"
#include "bot/StrokePlanner.h"
#include "figures/FigureLibrary.h"
#include "figures/FiguresContainer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// Rows of a board: '.' free, '#' block, ' ' no tile.
bot::BoardSnapshot boardOf(std::initializer_list<const char*> rows)
{
    // The first row sets the width for the whole board, so the list must not be empty and no later
    // row may be shorter than the first.
    const int height = static_cast<int>(rows.size());
    const int width = static_cast<int>(std::string(*rows.begin()).size());
    bot::BoardSnapshot board = bot::BoardSnapshot::filled(width, height, TILE_NONE);
    int y = 0;
    for (const char* row : rows) {
        for (int x = 0; x < width; ++x) {
            board.set(x, y, row[x] == '.' ? TILE_FREE : row[x] == '#' ? TILE_BLOCK : TILE_NONE);
        }
        ++y;
    }
    return board;
}

// Replays strokes as the game's trace would see them: each stroke a finger path of neighbouring
// tiles; after each lift the union so far must match fully or partially.
int replay(const std::vector<std::vector<bot::Cell>>& strokes, const FiguresContainer& figure)
{
    std::vector<bot::Cell> traced;
    int result = MATCH_NONE;
    for (const auto& stroke : strokes) {
        for (size_t i = 0; i < stroke.size(); ++i) {
            if (i > 0) {
                // The distances in x and y must add up to 1, which rules out a diagonal step (2)
                // as well as standing still (0).
                EXPECT_EQ(std::abs(stroke[i].x - stroke[i - 1].x) + std::abs(stroke[i].y - stroke[i - 1].y), 1)
                    << "a finger cannot jump between tiles";
            }
            // A stroke may run over a tile that is already traced; the tile still counts once in
            // the union.
            if (std::find(traced.begin(), traced.end(), stroke[i]) == traced.end())
                traced.push_back(stroke[i]);
        }
        // The mask covers only the box around the traced cells. Cells (4, 7) and (5, 7) give left
        // 4, right 5, top and bottom 7: a mask of 1 row and 2 columns with both places set.
        int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
        for (const auto& c : traced) {
            left = std::min(left, c.x), right = std::max(right, c.x);
            top = std::min(top, c.y), bottom = std::max(bottom, c.y);
        }
        FigureMask mask(bottom - top + 1, right - left + 1);
        for (const auto& c : traced)
            mask.mGrid[c.y - top][c.x - left] = true;
        mask.calculateBitMask();
        result = figure.checkMath(mask);
        // One lift that matches nothing ends the replay, whatever would follow. Otherwise the last
        // lift's result is returned, and no strokes at all give MATCH_NONE.
        if (result == MATCH_NONE)
            return result;
    }
    return result;
}

} // namespace

TEST(StrokePlanner, every_figure_of_the_catalogue_traces_to_a_full_match_in_its_allowed_strokes)
{
    for (const FiguresContainer& figure : FigureLibrary::singleton()->mFullSet) {
        for (const FigureMask& rotation : figure.mRotations) {
            std::vector<bot::Cell> cells;
            for (int r = 0; r < rotation.mRows; ++r) {
                for (int c = 0; c < rotation.mCols; ++c) {
                    // The figure is moved away from the origin by different amounts in x and y, so
                    // strokes that assume a corner at (0, 0) or swap the axes would not pass.
                    if (rotation.mGrid[r][c])
                        cells.push_back({c + 4, r + 7});
                }
            }
            const auto strokes = bot::StrokePlanner::strokesFor(cells, figure);
            ASSERT_FALSE(strokes.empty()) << "bit mask " << rotation.mBitMask;
            EXPECT_LE(static_cast<int>(strokes.size()), figure.mMaxStrokes);
            EXPECT_EQ(replay(strokes, figure), MATCH_FULL) << "bit mask " << rotation.mBitMask;
        }
    }
}

TEST(StrokePlanner, a_cross_needs_two_strokes_and_a_one_stroke_figure_never_gets_them)
{
    const FigureLibrary& library = *FigureLibrary::singleton();
    const std::vector<bot::Cell> cross{{1, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 2}};
    EXPECT_EQ(bot::StrokePlanner::strokesFor(cross, library.mX5).size(), 2u);
    // A copy, so that lowering the limit leaves the shared library's figure as it is for other
    // tests.
    FiguresContainer oneStrokeCross = library.mX5;
    oneStrokeCross.mMaxStrokes = 1;
    EXPECT_TRUE(bot::StrokePlanner::strokesFor(cross, oneStrokeCross).empty());
}

TEST(PlacementPlanner, closes_the_rectangle_when_one_figure_completes_it)
{
    // The 3 x 3 at the left lacks its bottom-right L of three; elsewhere the bar fits anywhere.
    const auto board = boardOf({
        "###.......",
        "###.......",
        "#.........",
        "..........",
    });
    // Seven of the nine tiles in the left 3 x 3 are blocks already; the bar on (1, 2) and (2, 2)
    // fills the other two, hence the area of 9.
    const auto placement = bot::PlacementPlanner::best(board, FigureLibrary::singleton()->mI2);
    ASSERT_TRUE(placement);
    EXPECT_EQ(placement->closedArea, 9);
    const std::vector<bot::Cell> expected{{1, 2}, {2, 2}};
    EXPECT_EQ(placement->cells, expected);
}

TEST(PlacementPlanner, prefers_the_largest_rectangle_it_can_close)
{
    const auto board = boardOf({
        "###.####.",
        "###.####.",
        "###.####.",
        "...######",
    });
    // The bar in column 3 closes 3 x 8 at once; the one in column 8 only 3 x 4.
    const auto placement = bot::PlacementPlanner::best(board, FigureLibrary::singleton()->mI3);
    ASSERT_TRUE(placement);
    EXPECT_EQ(placement->closedArea, 24);
}

TEST(PlacementPlanner, places_only_on_free_tiles_and_reports_no_room)
{
    // The only free tiles are (1, 1) and (2, 1), one too few for the bar of three and just enough
    // for the bar of two.
    const auto full = boardOf({"####", "#..#", "####"});
    EXPECT_FALSE(bot::PlacementPlanner::best(full, FigureLibrary::singleton()->mI3));
    const auto placement = bot::PlacementPlanner::best(full, FigureLibrary::singleton()->mI2);
    ASSERT_TRUE(placement);
    for (const auto& c : placement->cells)
        EXPECT_EQ(full.at(c.x, c.y), TILE_FREE);
}

TEST(PlacementPlanner, avoids_leaving_a_tile_no_figure_can_reach)
{
    // A bar in the middle of the pocket strands one tile at each end; at either end it leaves a
    // pair that a bar can still fill.
    const auto board = boardOf({
        "#....#",
        "######",
    });
    // A higher score is better. The pocket is columns 1 to 4: a bar on 2 and 3 leaves 1 and 4
    // alone, while one on 1 and 2 leaves 3 and 4 together.
    EXPECT_LT(bot::PlacementPlanner::score(board, {{2, 0}, {3, 0}}),
              bot::PlacementPlanner::score(board, {{1, 0}, {2, 0}}));
    const auto placement = bot::PlacementPlanner::best(board, FigureLibrary::singleton()->mI2);
    ASSERT_TRUE(placement);
    EXPECT_NE(placement->cells[0].x, 2);
}
