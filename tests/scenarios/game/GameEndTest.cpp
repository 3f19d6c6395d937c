// The end of a game reaches the disk whole before the next screen fades in: its level result,
// the overall statistics with its totals, and the removal of its saved record, in one
// transaction. A process killed in the first frames of the fade loses nothing of the game, and
// its next start does not resume a game that was over. The store is read through a connection
// of its own, as the next start would read it.

#include "support/GameRun.h"

#include <gtest/gtest.h>

#include "app/GameContainer.h"
#include "engine/director/Director.h"
#include "engine/store/KeyValueStore.h"

namespace {

struct OnDisk {
    double overallTime;
    std::size_t recordSize;
};

OnDisk readDisk(const testsupport::GameRun& run)
{
    const eng::KeyValueStore store(run.dataDir() + "/settings.db");
    return {store.getDoubleForKey("KEY_OVERALL_TIME"), store.stringSizeForKey("KEY_SAVED_GAME")};
}

// Steps frames one at a time until the screen change begins (its first frame), at most `limit`.
void stepIntoTheFade(testsupport::GameRun& run, int limit)
{
    for (int i = 0; i < limit && !eng::Director::shared().isInTransition(); ++i)
        run.run("frames 1");
    ASSERT_TRUE(eng::Director::shared().isInTransition()) << "the next screen never began to fade in";
}

TEST(GameEnd, the_time_running_out_is_on_disk_in_the_fade_s_first_frame)
{
    testsupport::GameRun run("game-end-time");
    run.start(testsupport::kPhone, false);
    // Hunger on TWIST with nothing played: 30 s, then the summary.
    run.run("game 2 hunger\nframes 1790");
    ASSERT_GT(readDisk(run).recordSize, 0u) << "a running game keeps its record";
    stepIntoTheFade(run, 60);
    const OnDisk disk = readDisk(run);
    EXPECT_EQ(disk.recordSize, 0u) << "the record of a game that is over is gone";
    EXPECT_GE(disk.overallTime, 29.9) << "the game's play time is in the totals";
    EXPECT_EQ(disk.overallTime, GameContainer::singleton()->overallTime);
}

TEST(GameEnd, main_menu_from_the_pause_overlay_is_on_disk_in_the_fade_s_first_frame)
{
    testsupport::GameRun run("game-end-menu");
    run.start(testsupport::kPhone, false);
    run.run("game 2 zen\nframes 600\nkey menu\nframes 1");
    ASSERT_GT(readDisk(run).recordSize, 0u);
    run.run("tap MAIN MENU");
    stepIntoTheFade(run, 5);
    const OnDisk disk = readDisk(run);
    EXPECT_EQ(disk.recordSize, 0u);
    EXPECT_GE(disk.overallTime, 9.9) << "the ten seconds played are in the totals";
    EXPECT_EQ(disk.overallTime, GameContainer::singleton()->overallTime);
}

} // namespace
