/*
 * Checks how a grid of cells is packed into one integer and how size, cells and bits behave
 * together under turning, comparing and copying. Shapes are written as text, with X for a set
 * cell, o for a clear one and a slash between rows; maskOf reads that text and textOf writes it
 * back. The integer alone doesn't identify a shape, so the tests look at rows and columns beside
 * it. The last test covers the binary text of such an integer, which starts at its highest set
 * bit.
 */
#include "MaskText.h"

#include <gtest/gtest.h>

#include <climits>

TEST(FigureMask, packs_rows_from_the_top_left_into_the_high_bits)
{
    struct Case {
        const char* shape;
        int rows;
        int cols;
        int packed;
    };
    // Cells are read row by row and the first one lands in the highest bit: "oXo/XXX" reads
    // 010111, which is 23, and "XXXoo/ooXXX" reads 1110000111, which is 903.
    const Case cases[] = {
        {"oX/XX", 2, 2, 7},         {"oXo/XXX", 2, 3, 23}, {"XXX", 1, 3, 7},           {"ooX/XXX", 2, 3, 15},
        {"XXXoo/ooXXX", 2, 5, 903}, {"X/X/X", 3, 1, 7},    {"Xoo/ooo/ooX", 3, 3, 257},
    };
    for (const Case& c : cases) {
        const FigureMask mask = maskOf(c.shape);
        EXPECT_EQ(mask.mRows, c.rows) << c.shape;
        EXPECT_EQ(mask.mCols, c.cols) << c.shape;
        EXPECT_EQ(mask.mBitMask, c.packed) << c.shape;
        EXPECT_EQ(textOf(mask), c.shape);
    }
}

TEST(FigureMask, only_the_set_character_sets_a_cell)
{
    // The dot and the small x both leave their cells clear, so the rows read 100 and 011.
    const std::string rows[] = {"X.x", "oXX"};
    const FigureMask mask = FigureMask::fromString(rows, 2, 'X');
    EXPECT_EQ(textOf(mask), "Xoo/oXX");
    EXPECT_EQ(mask.mBitMask, 0b100011);

    // Here the star is the set character, so the X counts as clear. This call also passes plain C
    // strings and a string as the marker, where the one above passes std::string rows and a single
    // character.
    const char* starRows[] = {"*X", "**"};
    EXPECT_EQ(textOf(FigureMask::fromString(starRows, 2, "*")), "Xo/XX");
}

TEST(FigureMask, new_masks_are_clear)
{
    const FigureMask none;
    EXPECT_EQ(none.mRows, 0);
    EXPECT_EQ(none.mCols, 0);
    EXPECT_EQ(none.mBitMask, 0);
    EXPECT_TRUE(none.mGrid.empty());

    const FigureMask box(2, 3);
    EXPECT_EQ(textOf(box), "ooo/ooo");
    EXPECT_EQ(box.mBitMask, 0);
}

TEST(FigureMask, quarter_turns_go_clockwise_and_four_come_back)
{
    struct Chain {
        const char* start;
        const char* turns[4];
        int packed[4];
    };
    // Row r of the turned mask is column r of the old one read from bottom to top, so "oXo/XXX"
    // gives Xo, XX, Xo, or 101110, which is 46. The last shape looks the same after a half turn,
    // so its values alternate between 378 and 903.
    const Chain chains[] = {
        {"oX/XX", {"Xo/XX", "XX/Xo", "XX/oX", "oX/XX"}, {11, 14, 13, 7}},
        {"oXo/XXX", {"Xo/XX/Xo", "XXX/oXo", "oX/XX/oX", "oXo/XXX"}, {46, 58, 29, 23}},
        {"XXXoo/ooXXX", {"oX/oX/XX/Xo/Xo", "XXXoo/ooXXX", "oX/oX/XX/Xo/Xo", "XXXoo/ooXXX"}, {378, 903, 378, 903}},
    };
    for (const Chain& chain : chains) {
        FigureMask mask = maskOf(chain.start);
        for (int k = 0; k < 4; ++k) {
            mask = FigureMask::rotateCW90(mask);
            EXPECT_EQ(textOf(mask), chain.turns[k]) << chain.start << " turn " << k + 1;
            EXPECT_EQ(mask.mBitMask, chain.packed[k]) << chain.start << " turn " << k + 1;
        }
        EXPECT_TRUE(mask.equals(maskOf(chain.start)));
    }
}

TEST(FigureMask, equality_needs_the_same_box_as_well_as_the_same_bits)
{
    const FigureMask bar = maskOf("XXX");
    const FigureMask upright = FigureMask::rotateCW90(bar);
    // Both bars pack to 111, which is 7; only the 1×3 and 3×1 sizes tell them apart.
    EXPECT_EQ(bar.mBitMask, upright.mBitMask);
    EXPECT_FALSE(bar.equals(upright));
    EXPECT_TRUE(bar.equals(maskOf("XXX")));
    EXPECT_FALSE(maskOf("ooX/XXX").equals(maskOf("XX/XX"))); // both pack to 15

    const FigureMask s = maskOf("XXXoo/ooXXX");
    EXPECT_TRUE(s.equals(FigureMask::rotateCW90(FigureMask::rotateCW90(s))));
}

TEST(FigureMask, bounding_box_test_compares_sizes_only)
{
    // The argument has to fit into the 2×3 box as it stands, without being turned: "X/X/X" fails
    // on its three rows. "Xo/oX" passes although its cells don't all lie on cells of the figure.
    const FigureMask wide = maskOf("oXo/XXX");
    EXPECT_TRUE(wide.isWhithinBoundingBox(maskOf("XXX")));
    EXPECT_TRUE(wide.isWhithinBoundingBox(maskOf("Xo/XX")));
    EXPECT_TRUE(wide.isWhithinBoundingBox(maskOf("Xo/oX")));
    EXPECT_TRUE(wide.isWhithinBoundingBox(wide));
    EXPECT_FALSE(wide.isWhithinBoundingBox(maskOf("X/X/X")));
    EXPECT_FALSE(wide.isWhithinBoundingBox(maskOf("XXXX")));
}

TEST(FigureMask, assignment_takes_size_cells_and_bits)
{
    // Target and source both have six cells but swap rows and columns, so copying the cells
    // without the size would show up here.
    FigureMask target = maskOf("XXX/XoX");
    const FigureMask source = maskOf("Xo/XX/oX");
    target = source;
    EXPECT_EQ(target.mRows, 3);
    EXPECT_EQ(target.mCols, 2);
    EXPECT_EQ(textOf(target), "Xo/XX/oX");
    EXPECT_EQ(target.mBitMask, source.mBitMask);
}

TEST(FigureMask, more_than_32_cells_wrap_without_overflow)
{
    FigureMask big(6, 6);
    // Writing to mGrid doesn't update mBitMask, so calculateBitMask has to follow. Of the 36 set
    // cells the low 32 bits remain, all ones, which is -1 as an int.
    for (auto& row : big.mGrid)
        row.assign(6, true);
    big.calculateBitMask();
    EXPECT_EQ(big.mBitMask, -1);
}

TEST(ToBinaryString, writes_from_the_highest_set_bit)
{
    EXPECT_EQ(toBinaryString(1), "1");
    EXPECT_EQ(toBinaryString(23), "10111");
    EXPECT_EQ(toBinaryString(903), "1110000111");
    EXPECT_EQ(toBinaryString(INT_MIN), "1" + std::string(31, '0'));
    EXPECT_EQ(toBinaryString(-1), std::string(32, '1'));
    EXPECT_EQ(toBinaryString(0), "");
}
