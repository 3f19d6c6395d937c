// The leak check at exit must survive every heap layout the GL driver can produce. GCC 12's
// LeakSanitizer guesses where a dynamic TLS block starts from the 16 bytes before it whenever the
// block begins 16 bytes into a page; under ASan those bytes are a chunk header, and scanning from
// the guess crashes the checker ("Tracer caught signal 11") after every test has passed. The asan
// preset turns that interception off. This test puts a block exactly there: without the option
// the program dies at exit.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr std::size_t kBlockSize = 24; // the library's block; ASan serves it from 48-byte chunks
constexpr std::uintptr_t kChunkStride = 48;
constexpr std::uintptr_t kPageOffset = 0x010;

TEST(LeakCheckAtExit, survives_a_dynamic_tls_block_sixteen_bytes_into_a_page)
{
    void* library = dlopen(TESSARIX_DYNAMIC_TLS_LIBRARY, RTLD_NOW);
    ASSERT_NE(library, nullptr) << dlerror();
    auto address = reinterpret_cast<char* (*)()>(dlsym(library, "dynamic_tls_block_address"));
    ASSERT_NE(address, nullptr) << dlerror();

    // Walk the size class until its next chunk starts at the offset the guess goes wrong on.
    std::vector<void*> walked;
    for (int i = 0; i < 100000; ++i) {
        walked.push_back(std::malloc(kBlockSize));
        if (((reinterpret_cast<std::uintptr_t>(walked.back()) + kChunkStride) & 0xfff) == kPageOffset) {
            break;
        }
    }
    const auto block = reinterpret_cast<std::uintptr_t>(address());
    for (void* p : walked) {
        std::free(p);
    }
    if ((block & 0xfff) != kPageOffset) {
        GTEST_SKIP() << "the allocator put the block elsewhere; nothing to check";
    }
    SUCCEED() << "the leak check at exit decides this test";
}

} // namespace
