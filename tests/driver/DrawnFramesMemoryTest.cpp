// Headless frames that are drawn leave nothing behind: each frame's GL work is handed on at its
// end, so memory after many frames is what it was after a few. Unflushed, Mesa's rasteriser kept
// every frame's work queued (about 0.1 MB a frame at 1280 x 720).

#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <fstream>

#include <unistd.h>

namespace {

long residentKb()
{
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

TEST(DrawnFramesMemory, stays_flat_over_many_drawn_frames)
{
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer holds freed memory back in its quarantine, so resident memory grows anyway.
    GTEST_SKIP() << "resident memory is measured outside AddressSanitizer builds";
#endif
    testsupport::GameRun run("drawn-frames");
    run.start(testsupport::kPhoneHd, true);
    run.driver().advanceFrames(100);
    const long after100 = residentKb();
    run.driver().advanceFrames(700);
    const long after800 = residentKb();
    EXPECT_LT(after800 - after100, 4 * 1024) << after100 << " kB after 100 frames, " << after800 << " kB after 800";
}

} // namespace
