/*
 * Exercises my_shared_ptr and TileBlock directly, with no board or scene. The pointer tests hand
 * over Tracked objects and read Tracked::alive beside use_count(), so a leak or an early delete
 * shows as a wrong number. The alive counter is shared by these tests and not reset between them,
 * so a test has to release whatever it created before it ends. The block tests check a new block's
 * values, then take one block from whole to fragment and through its ageing.
 */
#include <gtest/gtest.h>

#include "model/TileBlock.h"
#include "model/my_shared_ptr.h"

namespace {

// Counts live instances so the tests can see when the pointer destroys its object.
struct Tracked {
    static int alive;
    // Only the default constructor counts up, while the destructor counts down for every object.
    // Copying a Tracked itself would put alive out of step, so the tests copy pointers only.
    Tracked() { ++alive; }
    ~Tracked() { --alive; }
};
int Tracked::alive = 0;

} // namespace

TEST(MySharedPtr, empty_pointer_yields_null_and_releases_nothing)
{
    my_shared_ptr<Tracked> empty;
    EXPECT_EQ(empty.get(), nullptr);
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty.use_count(), 0);
    my_shared_ptr<Tracked> copy(empty);
    copy.reset();
    EXPECT_EQ(my_shared_ptr<Tracked>(nullptr).get(), nullptr);
}

TEST(MySharedPtr, last_copy_destroys_the_object)
{
    {
        my_shared_ptr<Tracked> a(new Tracked);
        EXPECT_EQ(a.use_count(), 1);
        my_shared_ptr<Tracked> b(a);
        my_shared_ptr<Tracked> c;
        c = b;
        EXPECT_EQ(a.use_count(), 3);
        EXPECT_EQ(c.get(), a.get());

        // Three owners become two, then one. The object lives on until c leaves the inner block,
        // which is why the final count is read outside it.
        a.reset();
        EXPECT_EQ(a.get(), nullptr);
        EXPECT_EQ(Tracked::alive, 1);
        b.reset();
        EXPECT_EQ(Tracked::alive, 1);
        EXPECT_EQ(c.use_count(), 1);
    }
    EXPECT_EQ(Tracked::alive, 0);
}

TEST(MySharedPtr, assignment_releases_the_old_object_and_survives_self_assignment)
{
    my_shared_ptr<Tracked> a(new Tracked);
    my_shared_ptr<Tracked> b(new Tracked);
    EXPECT_EQ(Tracked::alive, 2);
    // The object a held had no other owner, so it dies here and alive drops from 2 to 1; b's
    // object gains its second owner.
    a = b;
    EXPECT_EQ(Tracked::alive, 1);
    EXPECT_EQ(b.use_count(), 2);
    // A release without a matching acquire would leave 1 here instead of 2.
    a = a;
    EXPECT_EQ(a.use_count(), 2);
    my_shared_ptr<Tracked>& alias = b;
    b = alias;
    EXPECT_EQ(b.use_count(), 2);
    a.reset();
    b.reset();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST(MySharedPtr, a_cell_takes_a_new_object_by_assignment_and_comparisons_never_own)
{
    {
        Tracked* raw = new Tracked;
        my_shared_ptr<Tracked> cell = raw;
        EXPECT_EQ(cell.use_count(), 1);
        // Comparing against the raw pointer must not wrap it in a second owner.
        EXPECT_TRUE(cell == raw);
        EXPECT_TRUE(raw == cell);
        EXPECT_FALSE(cell != raw);
        EXPECT_TRUE(cell != nullptr);
        EXPECT_EQ(Tracked::alive, 1);
        EXPECT_EQ(cell.use_count(), 1);

        my_shared_ptr<Tracked> other(cell);
        EXPECT_TRUE(other == cell);
        // The object survives because other still owns it; it goes when other leaves the block.
        cell = nullptr;
        EXPECT_TRUE(cell == nullptr);
        EXPECT_TRUE(other != cell);
        EXPECT_EQ(Tracked::alive, 1);
    }
    EXPECT_EQ(Tracked::alive, 0);
}

TEST(TileBlock, starts_with_the_documented_values_and_consecutive_ids)
{
    my_shared_ptr<TileBlock> first(TileBlock::tile());
    my_shared_ptr<TileBlock> second(TileBlock::tile());
    // Ids come from a static counter that any earlier block has already moved, so they are
    // compared with each other and not with fixed numbers. The counter holds the next id to hand
    // out.
    EXPECT_EQ(second->mId, first->mId + 1);
    EXPECT_EQ(TileBlock::sTileBlockIdCounter, second->mId + 1);
    EXPECT_EQ(first->mInitialBlocks, -1);
    EXPECT_EQ(first->mBlocksCount, -1);
    EXPECT_EQ(first->mLastLinePass, -1);
    EXPECT_EQ(first->mAge, 0);
    EXPECT_TRUE(first->mAppearing);
    EXPECT_EQ(first->mAppearedTiles, 0);
    EXPECT_EQ(first->mBaseColor, eng::RgbColor(0, 0, 0));
    EXPECT_EQ(first->mColor, eng::RgbColor(0, 0, 0));
    EXPECT_EQ(first->mPaleColor, eng::RgbColor(0, 0, 0));
}

TEST(TileBlock, becomes_a_fragment_after_losing_a_tile_and_ages_once_per_pass)
{
    TileBlock block;
    block.setInitialBlockNumberx(4);
    EXPECT_EQ(block.mInitialBlocks, 4);
    EXPECT_EQ(block.mBlocksCount, 4);
    EXPECT_FALSE(block.fragment());

    block.walkingLinePasses(1); // a whole block does not age
    EXPECT_EQ(block.mAge, 0);
    EXPECT_EQ(block.mLastLinePass, -1);

    block.decBlocksCount();
    EXPECT_TRUE(block.fragment());
    block.walkingLinePasses(1);
    // The repeated call for pass 1 adds nothing, because mLastLinePass is already 1. Pass 2 is new
    // and brings the age to 2.
    block.walkingLinePasses(1);
    EXPECT_EQ(block.mAge, 1);
    EXPECT_EQ(block.mLastLinePass, 1);
    block.walkingLinePasses(2);
    EXPECT_EQ(block.mAge, 2);

    block.resetAge();
    EXPECT_EQ(block.mAge, 0);
}
