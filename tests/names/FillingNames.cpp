/*
 * Pins the names and types of the filling code: plain boxes of cells, the filled blocks built from
 * them, the events a listener receives, and the Filling node with its walking line and particles.
 * The calls follow the node's work from searching the board's tiles, through adding, replacing and
 * removing blocks, to updating and drawing them. The one test that runs builds a FillBlockBox from
 * a box and checks the edges and area it works out.
 */
#include "Names.h"

#include "board/Board.h"
#include "filling/BoundingBox.h"
#include "filling/BoundingBoxSorter.h"
#include "filling/FillBlockBox.h"
#include "filling/Filling.h"
#include "filling/IOnFillingCallback.h"
#include "filling/WalkingLineParticles.h"

#include <gtest/gtest.h>

#include <list>
#include <vector>

// Both classes must offer the same eight fields, so one list serves for both. The last entry has
// no semicolon because the line that uses the macro supplies it.
#define BOX_FIELDS(Class)                                                                                              \
    NAMED_FIELD(Class, id, int);                                                                                       \
    NAMED_FIELD(Class, left, int);                                                                                     \
    NAMED_FIELD(Class, top, int);                                                                                      \
    NAMED_FIELD(Class, right, int);                                                                                    \
    NAMED_FIELD(Class, bottom, int);                                                                                   \
    NAMED_FIELD(Class, width, int);                                                                                    \
    NAMED_FIELD(Class, height, int);                                                                                   \
    NAMED_FIELD(Class, area, int)
BOX_FIELDS(BoundingBox);
BOX_FIELDS(FillBlockBox);
#undef BOX_FIELDS
// A virtual method would add a hidden pointer and a ninth field would add its own size; either
// fails here.
static_assert(sizeof(BoundingBox) == 8 * sizeof(int), "eight ints, nothing else");
// The sorter and both boxes are const, so the comparison must be a const operator that alters
// neither box.
NAMED_CALL(obj<const BoundingBoxSorter>()(obj<const BoundingBox>(), obj<const BoundingBox>()), bool);

NAMED_FIELD(FillBlockBox, board, BoardGrid*); // the board node is a BoardGrid
NAMED_FIELD(FillBlockBox, targetHeight, float);
NAMED_FIELD(FillBlockBox, currentHeight, float);
NAMED_FIELD(FillBlockBox, growDuration, float);
NAMED_FIELD(FillBlockBox, growElapsed, float);
NAMED_FIELD(FillBlockBox, growing, bool);
NAMED_FIELD(FillBlockBox, lastLinePass, int);
NAMED_FIELD(FillBlockBox, flashing, bool);
NAMED_FIELD(FillBlockBox, flashElapsed, float);
NAMED_FIELD(FillBlockBox, replacement, bool);
NAMED_FIELD(FillBlockBox, points, int);
NAMED_FIELD(FillBlockBox, multiplier, int);
NAMED_FIELD(FillBlockBox, labelX, int);
NAMED_FIELD(FillBlockBox, labelY, int);
static_assert(std::is_constructible_v<FillBlockBox, BoundingBox const&, Board*>);
// The line's position is a float, as in Filling::mLineX, while a box's edges are whole cells.
NAMED_CALL(obj<const FillBlockBox>().isTouchedByLine(1.0f), bool);
// Only the fact that these are pointers is pinned, so the label class can change without touching
// this line.
static_assert(std::is_pointer_v<decltype(FillBlockBox::pointsLabel)> &&
              std::is_pointer_v<decltype(FillBlockBox::multiplierLabel)>);

struct AllFillingEvents final : IOnFillingCallback {
    void onFilledBlockCreated(FillBlockBox const&) override {}
    // Unlike the creation event, this one hands over a block the listener may change, and a bool
    // by reference through which it can send an answer back to the caller.
    void onFilledBlockRemoved(FillBlockBox&, bool&) override {}
    void onRemoveAllFragments() override {}
};
// Adding another pure virtual method to the interface would leave AllFillingEvents abstract and
// fail here.
static_assert(std::is_abstract_v<IOnFillingCallback> && !std::is_abstract_v<AllFillingEvents>);

static_assert(std::is_base_of_v<eng::Node, Filling>);
NAMED_FIELD(Filling, mWinSize, eng::Size);
NAMED_FIELD(Filling, mLineNode, eng::Node*);
NAMED_FIELD(Filling, mBoard, Board*);
NAMED_FIELD(Filling, mCallback, IOnFillingCallback*);
NAMED_FIELD(Filling, mBorderRects, std::vector<eng::Rect>);
NAMED_FIELD(Filling, mCandidates, std::vector<BoundingBox>);
// Erasing from a std::list leaves references and iterators to the other elements valid. In a
// vector, removing one block would shift those after it, and a reference held to one of them would
// then be wrong.
NAMED_FIELD(Filling, mFillings, std::list<FillBlockBox>);
NAMED_FIELD(Filling, mFillingChanged, bool);
NAMED_FIELD(Filling, mLineX, float);
NAMED_FIELD(Filling, mLinePass, int);
NAMED_FIELD(Filling, mParticleY, float);
NAMED_FIELD(Filling, mParticleHalfHeight, float);
NAMED_FIELD(Filling, mLineFading, bool);
NAMED_FIELD(Filling, mLastAgedColumn, int);
NAMED_FIELD(Filling, mPaused, bool);
NAMED_FIELD(Filling, mWalkSpeed, float);
NAMED_FIELD(Filling, mWalkHalfSpeed, float);
NAMED_FIELD(Filling, mLabelLayer, eng::Node*);
NAMED_FIELD(Filling, mBorderBatch, eng::SpriteBatch*);
NAMED_FIELD(Filling, mLineParticles, eng::ParticleSystem*);

// Detection, removal and display, called with a board's grid and boxes as the game does.
using Tiles = decltype(Board::mTileStates);
NAMED_CALL(Filling::fillingNode(), Filling*);
NAMED_CALL(obj<Filling>().checkFilling(), bool);
// The element type is taken from Board::mTileStates, so it follows the board if its storage
// changes. Both searches receive the tiles as const and return void, so the boxes they find cannot
// come back as a result.
NAMED_CALL(obj<Filling>().findHorizontal(obj<const Tiles>(), 1, 2), void);
NAMED_CALL(obj<Filling>().findVertical(obj<const Tiles>(), 1, 2), void);
NAMED_CALL(obj<Filling>().addUniqueBoundingBox(obj<const BoundingBox>()), void);
NAMED_CALL(obj<Filling>().tryAddNewFilling(obj<const BoundingBox>()), void);
// Mind the argument order: the plain box comes first here and the filled block second, while
// replaceFillBlocks() takes them the other way round.
NAMED_CALL(obj<Filling>().intersectWithDifferenFill(obj<const BoundingBox>(), obj<const FillBlockBox>()), bool);
NAMED_CALL(obj<Filling>().replaceFillBlocks(obj<const FillBlockBox>(), obj<const BoundingBox>()), void);
NAMED_CALL(obj<Filling>().fillBlockListRemove(obj<const FillBlockBox>()), void);
NAMED_CALL(obj<Filling>().removeEvrythingInside(obj<const FillBlockBox>()), void);
NAMED_CALL(obj<Filling>().onFilledBlockCreated(obj<const FillBlockBox>()), void);
NAMED_CALL(obj<Filling>().pointInsideFilling(1, 2), bool);
// fillingNode() takes no arguments, so the board, the line's node and the callback arrive only
// with this second step. Its bool result is for the caller to check.
NAMED_CALL(obj<Filling>().initialize(obj<Board*>(), obj<eng::Node*>(), obj<IOnFillingCallback*>()), bool);
NAMED_CALL(obj<Filling>().restart(), void);
NAMED_CALL(obj<Filling>().restoreParticlesCallback(obj<eng::Node*>()), void);
NAMED_CALL(obj<Filling>().updateWalkingLine(0.016f), void);
NAMED_CALL(obj<Filling>().updateFillings(0.016f), void);
NAMED_CALL(obj<Filling>().updateFillingBoxes(), void);
NAMED_CALL(obj<Filling>().createFillBlockFrame(obj<FillBlockBox>()), void);
NAMED_CALL(obj<Filling>().drawFillingBoxesInside(), void);

static_assert(std::is_base_of_v<eng::ParticleFlower, WalkingLineParticles>);
NAMED_CALL(WalkingLineParticles::create(), WalkingLineParticles*);

TEST(FillingNames, a_box_of_cells_derives_its_own_corners)
{
    // The board is null, so the constructor may keep the pointer but must not read through it.
    Board* board = nullptr;
    // The braces set every field to zero. Since right, bottom and area are not filled in below,
    // the values expected later cannot simply be copied from this box.
    BoundingBox box{};
    box.left = 2;
    box.top = 1;
    box.width = 3;
    box.height = 4;
    FillBlockBox fill(box, board);
    // Edges are inclusive: right is 2 + 3 - 1 = 4 and bottom is 1 + 4 - 1 = 4, the last column and
    // row inside the box. The area is 3 × 4 = 12 cells.
    EXPECT_EQ(4, fill.right);
    EXPECT_EQ(4, fill.bottom);
    EXPECT_EQ(12, fill.area);
}
