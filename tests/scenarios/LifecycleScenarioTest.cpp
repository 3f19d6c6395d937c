// The app sent to the background and brought back, from the menus and during a game.

#include "support/GameRun.h"

#include "engine/director/Director.h"

#include <gtest/gtest.h>

namespace {

using testsupport::GameRun;

// Sends the program to the background from the level list and brings it back, once for each mix of
// the music and effects switches, comparing the director's state and the exact audio calls. The
// switches are saved and the program started again first, so they act as stored settings. The
// audio record is cleared before each step, so each list holds that step's calls alone.
TEST(Lifecycle, from_a_menu_the_director_stops_and_the_switched_on_sounds_pause_and_resume)
{
    struct Case {
        bool musicOn;
        bool effectsOn;
        std::vector<std::string> away;
        std::vector<std::string> back;
    };
    const Case cases[] = {
        {true, true, {"pauseBackgroundMusic", "stopAllEffects"}, {"resumeBackgroundMusic"}},
        {false, true, {"stopAllEffects"}, {}},
        {true, false, {"pauseBackgroundMusic"}, {"resumeBackgroundMusic"}},
        {false, false, {}, {}},
    };
    GameRun run("lifecycle-menu");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.musicOn ? "music on" : "music off") +
                     (c.effectsOn ? ", effects on" : ", effects off"));
        run.start();
        run.game()->musicOn = c.musicOn;
        run.game()->effectsOn = c.effectsOn;
        run.game()->saveToDisk();
        run.start();
        run.toMainMenu();
        run.tap("ZEN MODE");
        // Taken before the pause, so that a higher number after two foreground frames shows the
        // loop is really running again.
        const long frame = run.dump().at("frame");

        run.clearAudio();
        run.run("background");
        eng::Director& director = eng::Director::shared();
        EXPECT_TRUE(director.isPaused());
        EXPECT_FALSE(director.isAnimating());
        EXPECT_EQ(run.audioCalls(), c.away);
        EXPECT_EQ(run.scene(), "MenuSelectLevels");

        run.clearAudio();
        run.run("foreground\nframes 2");
        EXPECT_FALSE(director.isPaused());
        EXPECT_TRUE(director.isAnimating());
        EXPECT_EQ(run.audioCalls(), c.back);
        EXPECT_EQ(run.scene(), "MenuSelectLevels");
        EXPECT_GT(run.dump().at("frame").get<long>(), frame);
        // The menu still answers.
        run.tap("BACK");
        EXPECT_EQ(run.scene(), "MenuMain");
    }
}

} // namespace
