/*
 * Follows reference-counted objects from creation to destruction, through the autorelease pool and
 * through RefPtr handles. Tracked objects raise and lower a counter owned by the test, so a
 * destruction is visible without touching the freed object.
 */
#include "engine/base/Ref.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"

#include <gtest/gtest.h>

namespace {

// Can be counted from the constructor, for objects made with new, or from init, for those made
// with eng::create. Use one of the two: doing both would count an object twice and take it off
// once.
struct Tracked : eng::Ref {
    explicit Tracked(int* alive = nullptr) : counter(alive)
    {
        if (counter)
            ++*counter;
    }
    ~Tracked() override
    {
        if (counter)
            --*counter;
    }
    bool init(int* alive)
    {
        counter = alive;
        ++*counter;
        return true;
    }
    int* counter = nullptr;
};

// Stands for an object whose setup fails, so eng::create has to dispose of it and return null.
struct FailsInit : eng::Ref {
    bool init() { return false; }
};

} // namespace

TEST(Ref, autoreleased_object_lives_until_the_pool_drains)
{
    int alive = 0;
    Tracked* t = eng::create<Tracked>(&alive);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(alive, 1);
    EXPECT_TRUE(eng::AutoreleasePool::shared().contains(t));
    eng::AutoreleasePool::shared().drain();
    EXPECT_EQ(alive, 0);
}

TEST(Ref, retained_object_survives_the_drain_and_dies_on_last_release)
{
    int alive = 0;
    Tracked* t = eng::create<Tracked>(&alive);
    t->retain();
    eng::AutoreleasePool::shared().drain();
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(t->refCount(), 1u);
    t->release();
    EXPECT_EQ(alive, 0);
}

TEST(Ref, failed_init_returns_null_and_leaks_nothing)
{
    EXPECT_EQ(eng::create<FailsInit>(), nullptr);
    EXPECT_EQ(eng::AutoreleasePool::shared().size(), 0u);
}

// The holder's destructor adds to the pool while the pool is being emptied. One drain must deal
// with the late arrival as well.
TEST(Ref, objects_released_by_a_drain_may_autorelease_others)
{
    int alive = 0;
    struct Holder : eng::Ref {
        Tracked* held = nullptr;
        ~Holder() override { held->autorelease(); }
        bool init(Tracked* t)
        {
            held = t;
            return true;
        }
    };
    // Not autoreleased here: the reference from new passes to the holder, which gives it up in its
    // destructor.
    auto* inner = new Tracked(&alive);
    eng::create<Holder>(inner);
    eng::AutoreleasePool::shared().drain();
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(eng::AutoreleasePool::shared().size(), 0u);
}

TEST(RefPtr, copies_retain_moves_hand_over_and_the_last_handle_frees)
{
    int alive = 0;
    auto* t = new Tracked(&alive);
    {
        auto first = eng::RefPtr<Tracked>::adopt(t);
        EXPECT_EQ(t->refCount(), 1u) << "adopt takes the reference new gave";
        eng::RefPtr<Tracked> second = first;
        EXPECT_EQ(t->refCount(), 2u);
        // The count stays at 2 because the move hands over the reference and leaves the source
        // empty.
        eng::RefPtr<Tracked> third = std::move(second);
        EXPECT_EQ(t->refCount(), 2u);
        EXPECT_FALSE(second);
        EXPECT_EQ(third.get(), t);
        first = nullptr;
        EXPECT_EQ(t->refCount(), 1u);
        EXPECT_EQ(alive, 1);
    }
    EXPECT_EQ(alive, 0);
}

TEST(RefPtr, assigning_the_held_object_to_itself_keeps_it)
{
    int alive = 0;
    auto handle = eng::RefPtr<Tracked>::adopt(new Tracked(&alive));
    Tracked* raw = handle.get();
    handle = raw; // the only reference: releasing before retaining would free it
    // A second name for the same handle, so the next line exercises assignment from a handle,
    // where the one above used a raw pointer.
    const eng::RefPtr<Tracked>& same = handle;
    handle = same;
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(raw->refCount(), 1u);
}
