// A saved game taken to another screen: on a screen of the same class (the same map at another
// tile size) it resumes with its positions carried over in tiles; between a phone and a tablet,
// where the first two levels have maps of their own, the line that drops it says so instead of
// calling the record damaged.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "support/ExecutableRun.h"
#include "support/ScratchDir.h"

namespace {

struct Screen {
    const char* name;
    const char* window; // the driver's window line: size and diagonal
};

const Screen kPhoneSmall{"phone-small", "window 480x320 3.5"};
const Screen kPhoneHd{"phone-hd", "window 1280x720 4.7"};
const Screen kTablet{"tablet", "window 1280x800 10.1"};
const Screen kTabletHd{"tablet-hd", "window 2048x1536 9.7"};

TEST(SavedGameScreens, a_game_resumes_on_its_screen_class_and_is_dropped_by_name_on_the_other)
{
    const struct {
        Screen from;
        Screen to;
        const char* game;
        const char* said; // null: it resumes
    } cases[] = {
        {kPhoneSmall, kPhoneHd, "game 1 zen", nullptr},
        {kTablet, kTabletHd, "game 2 zen", nullptr},
        {kTabletHd, kPhoneSmall, "game 1 hunger",
         "it was saved on a tablet, whose APPETIZER board (12 x 11 tiles) is not this phone's (12 x 8 tiles)"},
        {kPhoneSmall, kTabletHd, "game 2 zen",
         "it was saved on a phone, whose TWIST board (12 x 8 tiles) is not this tablet's (16 x 11 tiles)"},
    };
    for (const auto& c : cases) {
        const std::string name = std::string(c.from.name) + "-to-" + c.to.name;
        SCOPED_TRACE(name);
        const std::string data = testsupport::scratchDir("screens-" + name);
        const testsupport::ExecutableOutcome saved =
            testsupport::runHeadless(data,
                                     std::string(c.from.window) + "\nseed 2\n" + c.game + "\nautoplay 14\nbackground\n",
                                     "from-" + name, 800, 480);
        ASSERT_EQ(saved.status, 0) << saved.err;
        const std::string play = c.said ? "" : "tap RESUME\nautoplay 10\ndump\n";
        const testsupport::ExecutableOutcome resumed =
            testsupport::runHeadless(data, std::string(c.to.window) + "\nseconds 1\ndump\n" + play, "to-" + name, 800,
                                     480);
        ASSERT_EQ(resumed.status, 0) << resumed.err;
        const nlohmann::json state = testsupport::lastJsonLine(resumed.out);
        if (c.said) {
            EXPECT_EQ(state.at("scene"), "MenuMain");
            EXPECT_NE(resumed.err.find(c.said), std::string::npos) << resumed.err;
            EXPECT_EQ(resumed.err.find("not the map"), std::string::npos) << resumed.err;
        } else {
            EXPECT_EQ(resumed.err.find("saved game"), std::string::npos) << resumed.err;
            ASSERT_EQ(state.at("scene"), "GameScene");
            EXPECT_FALSE(state.at("container").at("isPaused").get<bool>());
            EXPECT_GT(state.at("container").at("playTime").get<float>(), 14.0f);
        }
    }
}

} // namespace
