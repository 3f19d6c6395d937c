// A label's text change allocates nothing once the label has held a text that long: score
// boards and fillings change theirs while the game plays. Counted by replacing the global
// operator new of this test program; the count runs only inside the measured stretch. Under
// AddressSanitizer the replacement stays out: Mesa's shader compiler then pairs the sanitizer's
// operator new with our delete, which the sanitizer reports, so the count is taken in the
// other builds only.

#include "engine/nodes/LabelBitmap.h"

#include "DrawFixture.h"
#include "TestFont.h"

#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define TESSARIX_COUNTS_ALLOCATIONS 0
#else
#define TESSARIX_COUNTS_ALLOCATIONS 1
#endif

namespace {

bool gCounting = false;
long gAllocations = 0;

} // namespace

#if TESSARIX_COUNTS_ALLOCATIONS
namespace {

void* allocate(std::size_t size)
{
    if (gCounting)
        ++gAllocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size)
{
    return allocate(size);
}
void* operator new[](std::size_t size)
{
    return allocate(size);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
#endif

namespace {

class LabelAllocation : public DrawFixture {
protected:
    void SetUp() override
    {
        DrawFixture::SetUp();
        testfont::write(dir);
    }

    // Heap allocations made by `change`.
    template <class Change>
    long allocationsOf(Change change)
    {
        gAllocations = 0;
        gCounting = true;
        change();
        gCounting = false;
        return gAllocations;
    }
};

TEST_F(LabelAllocation, a_new_text_no_longer_than_before_allocates_nothing)
{
    if (!TESSARIX_COUNTS_ALLOCATIONS)
        GTEST_SKIP() << "allocations are counted outside AddressSanitizer builds";
    eng::LabelBitmap* label = eng::LabelBitmap::create("AB:AB", "tiny.fnt");
    ASSERT_NE(label, nullptr);
    label->setString("AB\nAB:BA"); // the longest text and the most lines it will hold

    const char* const texts[] = {"BA:BA", "A", "", "AB\nBA:AB", ":::"};
    for (const char* text : texts) {
        std::string copy = text; // made before the count starts
        EXPECT_EQ(allocationsOf([&] { label->setString(copy); }), 0) << '"' << text << '"';
        EXPECT_EQ(label->string(), copy);
    }
    // A longer text than ever needs room once, then no more.
    std::string longer = "ABABABABABABABABABAB";
    EXPECT_GT(allocationsOf([&] { label->setString(longer); }), 0);
    std::string sameLength = "BABABABABABABABABABA";
    EXPECT_EQ(allocationsOf([&] { label->setString(sameLength); }), 0);
}

} // namespace
