#include <gtest/gtest.h>

#include "board/TileCalculator.h"

#include <vector>

TEST(TileCalculator, cuts_row_by_row_from_the_top_with_integer_cell_sizes)
{
    // 9 × 9 cells of a 100 × 95 texture: cells of 11 × 10, the remainder unused.
    const std::vector<eng::Rect> cells = TileCalculator::calculate(100, 95, 9, 9);
    ASSERT_EQ(cells.size(), 81u);
    EXPECT_EQ(cells[0], eng::Rect(0, 0, 11, 10));
    EXPECT_EQ(cells[1], eng::Rect(11, 0, 11, 10));
    EXPECT_EQ(cells[9], eng::Rect(0, 10, 11, 10));
    EXPECT_EQ(cells[80], eng::Rect(88, 80, 11, 10));

    const std::vector<eng::Rect> mark = TileCalculator::calculate(360, 180, 6, 3);
    ASSERT_EQ(mark.size(), 18u);
    EXPECT_EQ(mark[14], eng::Rect(120, 120, 60, 60));
}

TEST(TileCalculator, degenerate_grids_give_no_cells)
{
    EXPECT_TRUE(TileCalculator::calculate(100, 100, 0, 9).empty());
    EXPECT_TRUE(TileCalculator::calculate(100, 100, 9, -1).empty());
    // A texture smaller than the grid gives empty cells at the origin rather than garbage.
    const std::vector<eng::Rect> tiny = TileCalculator::calculate(5, 5, 9, 9);
    ASSERT_EQ(tiny.size(), 81u);
    EXPECT_EQ(tiny[80], eng::Rect(0, 0, 0, 0));
}
