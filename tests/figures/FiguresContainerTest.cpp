/*
 * Checks how a traced mask is classified against a figure that is stored as its four clockwise
 * turns. A trace equal to one of the turns is a full match, and one that could still grow into the
 * figure may be partial. The expected results follow two rules: a trace with the same box as a
 * turn is compared cell by cell, otherwise its binary text has to appear in a turn's text, first
 * found after the start. The second rule rejects some real parts of a figure, so the tests pin
 * down results part by part, using shapes that partsOf generates.
 */
#include "MaskText.h"

#include "figures/FiguresContainer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// The T has four different turns, while the plus looks the same after each turn.
const char* const kT = "oXo/XXX";
const char* const kPlus = "oXo/XXX/oXo";

struct MatchCase {
    const char* figure;
    const char* traced;
    int expected;
};

// Every shape of some of the figure's cells, in any turn, cut to its own box.
std::set<std::string> partsOf(const FiguresContainer& figure)
{
    // A set, because the same cut-out shape comes up from several subsets and turns.
    std::set<std::string> parts;
    for (const FigureMask& rotation : figure.mRotations) {
        std::vector<std::pair<int, int>> cells;
        for (int r = 0; r < rotation.mRows; ++r)
            for (int c = 0; c < rotation.mCols; ++c)
                if (rotation.mGrid[r][c])
                    cells.emplace_back(r, c);
        // Each bit of subset picks one cell, and counting from 1 skips the empty choice. The four
        // cells of the T give 15 subsets per turn, the five of the plus give 31. The shift needs
        // fewer cells than an unsigned has bits.
        for (unsigned subset = 1; subset < (1u << cells.size()); ++subset) {
            // The start values lie outside the small figures used here, so the first chosen cell
            // replaces all four.
            int minR = 99, maxR = -1, minC = 99, maxC = -1;
            for (size_t i = 0; i < cells.size(); ++i) {
                if (!(subset & (1u << i)))
                    continue;
                minR = std::min(minR, cells[i].first);
                maxR = std::max(maxR, cells[i].first);
                minC = std::min(minC, cells[i].second);
                maxC = std::max(maxC, cells[i].second);
            }
            // For "oXo/XXX" the cells are (0,1), (1,0), (1,1), (1,2). Subset 5 picks the first and
            // third, rows 0 to 1 in column 1, so the part is 2×1 and reads "X/X".
            FigureMask part(maxR - minR + 1, maxC - minC + 1);
            for (size_t i = 0; i < cells.size(); ++i)
                if (subset & (1u << i))
                    part.mGrid[cells[i].first - minR][cells[i].second - minC] = true;
            part.calculateBitMask();
            parts.insert(textOf(part));
        }
    }
    return parts;
}

} // namespace

TEST(FiguresContainer, load_keeps_all_four_turns_in_order)
{
    const FiguresContainer t(maskOf(kT), 2);
    ASSERT_EQ(t.mRotations.size(), 4u);
    EXPECT_EQ(textOf(t.mRotations[0]), "oXo/XXX");
    EXPECT_EQ(textOf(t.mRotations[1]), "Xo/XX/Xo");
    EXPECT_EQ(textOf(t.mRotations[2]), "XXX/oXo");
    EXPECT_EQ(textOf(t.mRotations[3]), "oX/XX/oX");
    EXPECT_EQ(t.mMaxStrokes, 2);

    FiguresContainer reloaded = t;
    // Loading again replaces the earlier turns instead of adding to them. A square keeps four
    // entries too, although they are all equal.
    reloaded.load(maskOf("XX/XX"), 1);
    ASSERT_EQ(reloaded.mRotations.size(), 4u);
    for (const FigureMask& rotation : reloaded.mRotations)
        EXPECT_TRUE(rotation.equals(maskOf("XX/XX")));
    EXPECT_EQ(reloaded.mMaxStrokes, 1);
    EXPECT_EQ(textOf(t.mRotations[1]), "Xo/XX/Xo") << "a copy is independent";
}

TEST(FiguresContainer, match_results)
{
    // For the T, "oXo/XXo" has the same box and 22 & 23 is 22, so it is partial. "XX" has a
    // smaller box; its text "11" is first found at position 2 of "10111", so it is partial as
    // well. "X" is found at position 0 in every turn and gives no match, even though "1" occurs
    // again further on. "Xo/XX" in the square is partial through the same-box rule alone, as
    // "1011" isn't in "1111".
    const MatchCase cases[] = {
        {kT, "XXX/oXo", MATCH_FULL},
        {kT, "oXo/XXo", MATCH_PARTIAL}, // same box, one cell missing
        {kT, "XXX", MATCH_PARTIAL}, // smaller box: text inside a rotation's text
        {kT, "X/X/X", MATCH_PARTIAL},
        {kT, "XX", MATCH_PARTIAL},
        {kT, "Xo/XX", MATCH_NONE},
        {kT, "oX/XX", MATCH_PARTIAL}, // "111"
        {kT, "X", MATCH_NONE},
        {kT, "XXX/XXX", MATCH_NONE}, // more cells than the figure
        {"XX/XX", "XX", MATCH_NONE}, // "11" only at the start of "1111"
        {"XX/XX", "Xo/XX", MATCH_PARTIAL},
        {"XX/XX", "XX/XX", MATCH_FULL},
        {"ooX/XXX", "Xoo/XXX", MATCH_NONE}, // mirror image
        {"ooX/XXX", "XXX/Xoo", MATCH_FULL},
        {kPlus, "XXX", MATCH_PARTIAL},
        {kPlus, "Xo/XX", MATCH_NONE},
        {kPlus, "XX/oX", MATCH_PARTIAL},
        {"XXX/Xoo/Xoo", "XXX", MATCH_PARTIAL}, // at position 3 of "1001111"
        {"XXX/Xoo/Xoo", "XXX/Xoo", MATCH_NONE},
        {"XXX/Xoo/Xoo", "ooX/ooX/XXX", MATCH_FULL},
        {"XX", "X", MATCH_NONE},
        {"XX", "X/X", MATCH_FULL},
        {"XXX", "XX", MATCH_NONE}, // "11" starts "111"
    };
    for (const MatchCase& c : cases) {
        const FiguresContainer figure(maskOf(c.figure), 1);
        const FigureMask traced = maskOf(c.traced);
        const int result = figure.checkMath(traced);
        EXPECT_EQ(result, c.expected) << c.figure << " traced " << c.traced;
        EXPECT_EQ(figure.isFullMatch(traced), result == MATCH_FULL) << c.figure << " traced " << c.traced;
        // The partial test also accepts a full match, so it has to be true for anything but
        // MATCH_NONE.
        EXPECT_EQ(figure.isPartialMath(traced), result != MATCH_NONE) << c.figure << " traced " << c.traced;
    }
}

// For the two figures that may be traced in two strokes, every part of the figure is classified.
TEST(FiguresContainer, every_part_of_a_two_stroke_figure_is_classified)
{
    // The three lists together have to name every part that partsOf yields for the shape; changing
    // a shape means sorting its parts again.
    struct Figure {
        const char* shape;
        std::vector<const char*> full;
        std::vector<const char*> none;
        std::vector<const char*> partial;
    };
    const Figure figures[] = {
        {kT,
         {"oXo/XXX", "Xo/XX/Xo", "XXX/oXo", "oX/XX/oX"},
         {"X", "Xo/oX", "Xo/XX"},
         {"XX", "X/X", "XoX", "X/o/X", "oX/Xo", "XXX", "X/X/X", "XX/Xo", "XX/oX", "oX/XX", "Xo/oX/Xo", "oX/Xo/oX",
          "XoX/oXo", "oXo/XoX"}},
        {kPlus,
         {"oXo/XXX/oXo"},
         {"X", "X/o/X", "XoX", "Xo/oX", "Xo/XX", "Xo/oX/Xo", "XoX/oXo", "oX/Xo/oX", "oXo/XoX", "Xo/XX/Xo", "oXo/XXX"},
         {"XX", "X/X", "oX/Xo", "XXX", "X/X/X", "XX/Xo", "XX/oX", "oX/XX", "XXX/oXo", "oX/XX/oX", "oXo/XoX/oXo"}},
    };
    for (const Figure& f : figures) {
        const FiguresContainer figure(maskOf(f.shape), 2);
        std::map<std::string, int> expected;
        for (const char* s : f.full)
            expected[s] = MATCH_FULL;
        for (const char* s : f.none)
            expected[s] = MATCH_NONE;
        for (const char* s : f.partial)
            expected[s] = MATCH_PARTIAL;

        for (const std::string& part : partsOf(figure)) {
            // Looked up with find, since operator[] would add a missing part with the value 0,
            // which is MATCH_NONE, and hide the gap.
            const auto found = expected.find(part);
            ASSERT_NE(found, expected.end()) << f.shape << ": part " << part << " has no expected result";
            EXPECT_EQ(figure.checkMath(maskOf(part)), found->second) << f.shape << " traced " << part;
        }
        // Goes through the lists themselves, so a listed shape is checked even if partsOf doesn't
        // yield it.
        for (const auto& [shape, result] : expected)
            EXPECT_EQ(figure.checkMath(maskOf(shape)), result) << f.shape << " traced " << shape;
    }
}

TEST(FiguresContainer, bounding_box_accepts_any_turn)
{
    // The turns of the T have 2×3 and 3×2 boxes. "X/X/X" fits only the upright ones, and a 3×3 box
    // fits neither.
    const FiguresContainer t(maskOf(kT), 2);
    EXPECT_TRUE(t.isWhithinBoundingBox(maskOf("XXX")));
    EXPECT_TRUE(t.isWhithinBoundingBox(maskOf("X/X/X")));
    EXPECT_TRUE(t.isWhithinBoundingBox(maskOf("Xo/oX")));
    EXPECT_FALSE(t.isWhithinBoundingBox(maskOf("XXX/ooo/XXX")));
    EXPECT_FALSE(t.isWhithinBoundingBox(maskOf("XXXX")));
}

TEST(FiguresContainer, an_empty_figure_or_trace_matches_nothing)
{
    const FiguresContainer none;
    EXPECT_EQ(none.checkMath(maskOf("XX")), MATCH_NONE);
    EXPECT_FALSE(none.isWhithinBoundingBox(maskOf("X")));

    // A trace without cells sets nothing outside the figure, yet it must not count as partial.
    const FiguresContainer t(maskOf(kT), 2);
    EXPECT_EQ(t.checkMath(FigureMask()), MATCH_NONE);
}

TEST(FiguresContainer, match_results_are_reachable_through_the_class)
{
    // The numbers are fixed here as well as the names; partial is 2 and full is 1, so a larger
    // value doesn't mean a better match.
    EXPECT_EQ(FiguresContainer::MATCH_NONE, 0);
    EXPECT_EQ(FiguresContainer::MATCH_FULL, 1);
    EXPECT_EQ(FiguresContainer::MATCH_PARTIAL, 2);
}
