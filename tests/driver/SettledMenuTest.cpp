// A menu that has settled draws nothing, as a window that skips unchanged frames shows it: the
// picture stays exactly what it was, and a tap draws again at once.

#include "support/GameRun.h"
#include "support/ScratchDir.h"

#include "engine/director/Director.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string fileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

TEST(SettledMenu, draws_nothing_until_a_tap_and_looks_the_same_meanwhile)
{
    testsupport::GameRun run("settled-menu");
    run.start(testsupport::kPhone, true);
    eng::Director& director = eng::Director::shared();
    director.setSkipsUnchangedFrames(true);
    run.toMainMenu();
    ASSERT_EQ(run.scene(), "MenuMain");
    run.run("seconds 1");

    const std::string dir = testsupport::scratchDir("settled-menu-shots");
    run.run("screenshot " + dir + "/before.png");
    const unsigned long drawn = director.drawnFrameCount();
    run.run("seconds 2");
    EXPECT_EQ(director.drawnFrameCount(), drawn) << "120 frames of a settled menu drew something";
    EXPECT_FALSE(director.hasPendingWork()) << "a window could sleep until the next event";
    run.run("screenshot " + dir + "/after.png");
    const std::string before = fileBytes(dir + "/before.png");
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(fileBytes(dir + "/after.png"), before);

    // The item switches when the finger lifts; the next frame shows it.
    run.run("tap MUSIC ON\nframes 1");
    EXPECT_GT(director.drawnFrameCount(), drawn) << "the tap drew";
    EXPECT_TRUE(director.drewLastFrame()) << "the frame after the tap shows its result";
    EXPECT_TRUE(run.showsItem("MUSIC OFF"));
}

} // namespace
