/*
 * Pins the content of the figure library: each figure's first turn, packed bits, stroke count and
 * symmetry, and then the two sets built from the figures. Masks are compared as text such as
 * "oX/XX", where a slash separates rows, so a failure can be read as a picture. The last test
 * makes sure that mirrored pairs are not taken for each other.
 */
#include "MaskText.h"

#include "figures/FigureLibrary.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Counts different texts among the stored turns. The row breaks are part of the text, so "XX" and
// "X/X" count as two. A square gives 1, a bar 2 and an L 4.
int distinctTurns(const FiguresContainer& figure)
{
    std::set<std::string> texts;
    for (const FigureMask& rotation : figure.mRotations)
        texts.insert(textOf(rotation));
    return static_cast<int>(texts.size());
}

// Turns are compared index by index, so the same turns in another order do not count as the same
// figure. The size check comes first and keeps the loop within both lists.
bool sameFigure(const FiguresContainer& a, const FiguresContainer& b)
{
    if (a.mRotations.size() != b.mRotations.size() || a.mMaxStrokes != b.mMaxStrokes)
        return false;
    for (size_t k = 0; k < a.mRotations.size(); ++k)
        if (!a.mRotations[k].equals(b.mRotations[k]))
            return false;
    return true;
}

} // namespace

TEST(FigureLibrary, figures_have_their_shapes_strokes_and_turns)
{
    const FigureLibrary& lib = *FigureLibrary::singleton();
    struct Case {
        const char* name;
        const FiguresContainer& figure;
        const char* shape;
        int packed;
        int strokes;
        int distinct;
    };
    // The packed value reads the cells row by row as binary digits: "Xoo/XXX" is 100111, which is
    // 39.
    const Case cases[] = {
        {"mL3", lib.mL3, "oX/XX", 7, 1, 4},
        {"mL4", lib.mL4, "ooX/XXX", 15, 1, 4},
        {"mJ4", lib.mJ4, "Xoo/XXX", 39, 1, 4},
        {"mV5", lib.mV5, "XXX/Xoo/Xoo", 484, 1, 4},
        {"mT4", lib.mT4, "oXo/XXX", 23, 2, 4},
        {"mO4", lib.mO4, "XX/XX", 15, 1, 1},
        {"mU5", lib.mU5, "XoX/XXX", 47, 1, 4},
        {"mX5", lib.mX5, "oXo/XXX/oXo", 186, 2, 1},
        {"mI2", lib.mI2, "XX", 3, 1, 2},
        {"mI3", lib.mI3, "XXX", 7, 1, 2},
        {"mP5", lib.mP5, "XXo/XXX", 55, 1, 4},
        {"mP5Mirror", lib.mP5Mirror, "XXX/XXo", 62, 1, 4},
        {"mRect6", lib.mRect6, "XXX/XXX", 63, 1, 2},
        {"mZ4", lib.mZ4, "XXo/oXX", 51, 1, 2},
        {"mS4", lib.mS4, "oXX/XXo", 30, 1, 2},
    };
    for (const Case& c : cases) {
        // This must be an ASSERT, because the lines below index into the turns.
        ASSERT_EQ(c.figure.mRotations.size(), 4u) << c.name;
        EXPECT_EQ(textOf(c.figure.mRotations[0]), c.shape) << c.name;
        EXPECT_EQ(c.figure.mRotations[0].mBitMask, c.packed) << c.name;
        EXPECT_EQ(c.figure.mMaxStrokes, c.strokes) << c.name;
        EXPECT_EQ(distinctTurns(c.figure), c.distinct) << c.name;
        // A bar or a two-way shape repeats each of its two turns.
        if (c.distinct == 2) {
            EXPECT_TRUE(c.figure.mRotations[0].equals(c.figure.mRotations[2])) << c.name;
        }
    }
}

TEST(FigureLibrary, sets_hold_copies_in_their_order)
{
    const FigureLibrary& lib = *FigureLibrary::singleton();
    const FiguresContainer* starter[] = {&lib.mL3, &lib.mL4, &lib.mJ4, &lib.mT4,
                                         &lib.mO4, &lib.mI2, &lib.mZ4, &lib.mS4};
    const FiguresContainer* extra[] = {&lib.mV5, &lib.mU5, &lib.mX5, &lib.mI3, &lib.mP5, &lib.mP5Mirror, &lib.mRect6};

    ASSERT_EQ(lib.mStarterSet.size(), 8u);
    ASSERT_EQ(lib.mFullSet.size(), 15u);
    for (size_t k = 0; k < 8; ++k) {
        EXPECT_TRUE(sameFigure(lib.mStarterSet[k], *starter[k])) << k;
        EXPECT_TRUE(sameFigure(lib.mFullSet[k], lib.mStarterSet[k])) << k;
        // The address must differ: the set holds its own copy, not the library's member.
        EXPECT_NE(&lib.mStarterSet[k], starter[k]);
    }
    // The full set goes on where the starter set ends, so extra[0] is at index 8 and extra[6] at
    // 14.
    for (size_t k = 0; k < 7; ++k)
        EXPECT_TRUE(sameFigure(lib.mFullSet[8 + k], *extra[k])) << 8 + k;
    EXPECT_EQ(FigureLibrary::singleton(), &lib);
}

TEST(FigureLibrary, mirror_images_are_different_figures)
{
    const FigureLibrary& lib = *FigureLibrary::singleton();
    // checkMath tries every turn of the figure, so one turn being different would not be enough
    // here.
    EXPECT_EQ(lib.mL4.checkMath(lib.mJ4.mRotations[0]), MATCH_NONE);
    EXPECT_EQ(lib.mP5.checkMath(lib.mP5Mirror.mRotations[0]), MATCH_NONE);
    EXPECT_EQ(lib.mZ4.checkMath(lib.mS4.mRotations[0]), MATCH_NONE);
    // Same packed value, other box.
    EXPECT_EQ(lib.mL4.mRotations[0].mBitMask, lib.mO4.mRotations[0].mBitMask);
    // 001111 in a 2 by 3 box and 1111 in a 2 by 2 box are both 15, so a full match has to look at
    // the box as well.
    EXPECT_FALSE(lib.mL4.isFullMatch(lib.mO4.mRotations[0]));
}
