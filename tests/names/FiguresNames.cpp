/*
 * Pins the names, types and call shapes of the figure code: cell masks, the containers that hold a
 * figure's rotations, the library of figures, and the finger tracker with its callback. Most of it
 * is settled while compiling. The one test that runs takes a text pattern through
 * FigureMask::fromString() to its bit mask, then matches a rotated copy against a FiguresContainer
 * built from the unrotated mask.
 */
#include "Names.h"

#include "board/Board.h"
#include "figures/FigureLibrary.h"
#include "figures/FigureMask.h"
#include "figures/FiguresContainer.h"
#include "figures/FingerTracker.h"
#include "figures/IOnFingerTrackerCallback.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

NAMED_FIELD(FigureMask, mGrid, std::vector<std::vector<bool>>);
// The test below uses one bit per cell. An int has 31 bits besides its sign, which bounds how many
// cells a mask can describe this way.
NAMED_FIELD(FigureMask, mBitMask, int);
NAMED_FIELD(FigureMask, mRows, int);
NAMED_FIELD(FigureMask, mCols, int);
static_assert(std::is_default_constructible_v<FigureMask> && std::is_constructible_v<FigureMask, int, int> &&
              std::is_copy_assignable_v<FigureMask>);
NAMED_CALL(FigureMask::fromString(obj<const std::string*>(), 2, "X"), FigureMask);
NAMED_CALL(FigureMask::rotateCW90(obj<const FigureMask>()), FigureMask);
NAMED_CALL(obj<FigureMask>().calculateBitMask(), void);
NAMED_CALL(obj<const FigureMask>().equals(obj<const FigureMask>()), bool);
NAMED_CALL(obj<const FigureMask>().isWhithinBoundingBox(obj<const FigureMask>()), bool);
NAMED_CALL(toBinaryString(23), std::string);

// The match results can be reached as plain names and through FiguresContainer. Both spellings
// must keep the same numbers, because checkMath() returns a plain int that callers compare with
// either.
static_assert(MATCH_NONE == 0 && MATCH_FULL == 1 && MATCH_PARTIAL == 2);
static_assert(FiguresContainer::MATCH_NONE == 0 && FiguresContainer::MATCH_FULL == 1 &&
              FiguresContainer::MATCH_PARTIAL == 2);
NAMED_FIELD(FiguresContainer, mRotations, std::vector<FigureMask>);
NAMED_FIELD(FiguresContainer, mMaxStrokes, int);
static_assert(std::is_constructible_v<FiguresContainer, FigureMask, int> &&
              std::is_copy_assignable_v<FiguresContainer>);
NAMED_CALL(obj<FiguresContainer>().load(obj<const FigureMask>(), 1), void);
NAMED_CALL(obj<const FiguresContainer>().isWhithinBoundingBox(obj<const FigureMask>()), bool);
NAMED_CALL(obj<const FiguresContainer>().isFullMatch(obj<const FigureMask>()), bool);
NAMED_CALL(obj<const FiguresContainer>().checkMath(obj<const FigureMask>()), int);
NAMED_CALL(obj<const FiguresContainer>().isPartialMath(obj<const FigureMask>()), bool);

NAMED_CALL(FigureLibrary::singleton(), FigureLibrary*);
// Each figure is a whole FiguresContainer, with its rotations and stroke limit, and not a single
// mask.
#define FIGURE(field) NAMED_FIELD(FigureLibrary, field, FiguresContainer)
FIGURE(mL3);
FIGURE(mL4);
FIGURE(mJ4);
FIGURE(mV5);
FIGURE(mT4);
FIGURE(mO4);
FIGURE(mU5);
FIGURE(mX5);
FIGURE(mI2);
FIGURE(mI3);
FIGURE(mP5);
FIGURE(mP5Mirror);
FIGURE(mRect6);
FIGURE(mZ4);
FIGURE(mS4);
#undef FIGURE
// The sets hold containers by value, so they are copies: changing a figure's own field later does
// not change its entry in a set.
NAMED_FIELD(FigureLibrary, mStarterSet, std::vector<FiguresContainer>);
NAMED_FIELD(FigureLibrary, mFullSet, std::vector<FiguresContainer>);

NAMED_FIELD(FingerTracker, mBoard, BoardGrid*); // the board node is a BoardGrid
NAMED_FIELD(FingerTracker, mCallback, IOnFingerTrackerCallback*);
NAMED_FIELD(FingerTracker, mTraced, std::vector<std::vector<bool>>);
NAMED_FIELD(FingerTracker, mMinX, int);
NAMED_FIELD(FingerTracker, mMaxX, int);
NAMED_FIELD(FingerTracker, mMinY, int);
NAMED_FIELD(FingerTracker, mMaxY, int);
NAMED_FIELD(FingerTracker, mStrokes, int);
NAMED_FIELD(FingerTracker, mFingerDown, bool);
// The caller passes a Board, but mBoard above keeps it as a BoardGrid, so the tracker can use only
// the grid's members through that field.
NAMED_CALL(obj<FingerTracker>().initialize(obj<Board*>(), obj<IOnFingerTrackerCallback*>()), void);
NAMED_CALL(obj<FingerTracker>().clear(), void);
NAMED_CALL(obj<FingerTracker>().draw(1, 2), void);
NAMED_CALL(obj<FingerTracker>().calculateFigure(), FigureMask);
NAMED_CALL(obj<FingerTracker>().copyNewFigureToBoard(obj<eng::RgbColor>()), void);
NAMED_CALL(colorMix(obj<eng::RgbColor>(), 0.1f, obj<eng::RgbColor>(), 0.9f), eng::RgbColor);

// The interface has exactly these two operations: implementing them is enough to instantiate it.
struct BothTrackerEvents final : IOnFingerTrackerCallback {
    // With override, a changed signature in the interface stops the build here. A further pure
    // virtual method would leave this struct abstract and fail the assertion below.
    void onNewTileDrawn(int, int, const FigureMask&) override {}
    void onInvalidTile() override {}
};
static_assert(std::is_abstract_v<IOnFingerTrackerCallback> && !std::is_abstract_v<BothTrackerEvents>);
// Without a virtual destructor, deleting an implementer through this interface is undefined
// behaviour. Code holding an IOnFingerTrackerCallback pointer must therefore leave deletion to the
// object's owner.
static_assert(!std::has_virtual_destructor_v<IOnFingerTrackerCallback>);

TEST(FiguresNames, catalogue_pattern_with_a_set_text)
{
    const std::string rows[] = {"XXXoo", "ooXXX"};
    FigureMask mask = FigureMask::fromString(rows, 2, "X");
    // The rows join, top one first, as 11100 and 00111: 512 + 256 + 128 + 4 + 2 + 1 = 903. The
    // pattern reads the same from both ends, so it does not show which end the bits are counted
    // from.
    EXPECT_EQ(903, mask.mBitMask);
    EXPECT_EQ("1110000111", toBinaryString(mask.mBitMask));
    // The container is given only the unrotated mask, yet a quarter turn is a full match, so
    // rotations have to be worked out when it is built.
    EXPECT_EQ(FiguresContainer::MATCH_FULL, FiguresContainer(mask, 1).checkMath(FigureMask::rotateCW90(mask)));
}
