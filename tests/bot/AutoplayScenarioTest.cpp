// The autoplayer playing real seeded games through the driver, headless.

#include "bot/WindowAutoplay.h"
#include "support/GameRun.h"

#include "engine/host/InputRecorder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

namespace {

using testsupport::GameRun;

// The parts of a dump that make up the game's state; draw counts and frame timing aside.
nlohmann::json gameState(const nlohmann::json& dump)
{
    // at() throws when a field is absent, so a dump that loses one of these fails the test instead
    // of letting two absent values compare equal.
    return {{"container", dump.at("container")},
            {"board", dump.at("board")},
            {"fillings", dump.at("fillings")},
            {"scoreBoard", dump.at("scoreBoard")},
            {"autoplay", dump.at("autoplay")}};
}

} // namespace

TEST(Autoplayer, plays_a_seeded_time_attack_game_with_no_rejected_trace)
{
    GameRun run("autoplay-time");
    run.start(testsupport::kPhoneHd, false);
    run.run("seed 11\ngame 4 time 4\nframes 30\nautoplay 40");
    const nlohmann::json state = run.dump();
    const nlohmann::json& autoplay = state.at("autoplay");
    EXPECT_EQ(state.at("scene"), "GameScene");
    EXPECT_GE(autoplay.at("figuresTraced").get<int>(), 20);
    EXPECT_EQ(autoplay.at("tracesRejected").get<int>(), 0);
    // Two separate counters must agree: the figures the game says it drew and the traces the
    // player believes were accepted. A figure counted on one side only shows here.
    EXPECT_EQ(state.at("container").at("figuresDrawn"), autoplay.at("figuresTraced"));
    EXPECT_GT(state.at("container").at("score").get<int>(), 0);
    EXPECT_GT(state.at("container").at("boardCoverage").get<int>(), 0);
}

TEST(Autoplayer, closes_the_first_level_tip_and_plays_a_board_that_scrolls)
{
    GameRun run("autoplay-tip");
    run.start(testsupport::kPhoneSmall, false);
    // The first level opens with its mode's tip; the smallest window scrolls every board.
    run.run("seed 5\ngame 1 hunger\nframes 30\nautoplay 20");
    const nlohmann::json state = run.dump();
    EXPECT_GE(state.at("autoplay").at("taps").get<int>(), 1);
    EXPECT_GE(state.at("autoplay").at("figuresTraced").get<int>(), 5);
    EXPECT_EQ(state.at("autoplay").at("tracesRejected").get<int>(), 0);
}

// A window narrower than the pan fingers' spread: both fingers stay on it.
TEST(Autoplayer, pans_keep_their_fingers_on_a_very_narrow_window)
{
    for (const testsupport::Device window : {testsupport::Device{90, 60, 4.0f}, testsupport::Device{3, 3, 4.0f}}) {
        SCOPED_TRACE(std::to_string(window.width) + "x" + std::to_string(window.height));
        // Declared before run and so destroyed after it, because run is handed the recorder's
        // address and must not outlive it.
        eng::InputRecorder recorder;
        GameRun run("autoplay-narrow");
        run.recordInto(&recorder);
        run.start(window, false);
        run.run("seed 5\ngame 1 zen\nframes 30\nautoplay 10");
        // Without at least one pan the loop below would have no two-finger line to check, and
        // outside would stay 0 for no good reason.
        EXPECT_GT(run.dump().at("autoplay").at("pans").get<int>(), 0);
        std::istringstream lines(recorder.text());
        int outside = 0;
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("touch ", 0) != 0)
                continue;
            std::istringstream words(line.substr(6));
            std::string phase, word;
            std::vector<std::string> fingers;
            // The loop's first part takes the phase word off, then each further word is one
            // finger. A line "touch moved 1:10,20 2:30,20" gives the phase "moved" and two
            // fingers.
            for (words >> phase; words >> word;)
                fingers.push_back(word);
            if (fingers.size() < 2)
                continue; // a trace's finger goes where the tiles are
            for (const std::string& finger : fingers) {
                float x = 0, y = 0;
                // %*d reads the finger's ID but neither stores nor counts it, so a result of 2
                // means that both coordinates were read.
                ASSERT_EQ(std::sscanf(finger.c_str(), "%*d:%f,%f", &x, &y), 2) << line;
                // Each finger adds 0 or 1, however many of its limits it breaks. The far edges
                // count as inside: on the 3 x 3 window x = 3 passes.
                outside += x < 0 || x > window.width || y < 0 || y > window.height;
            }
        }
        EXPECT_EQ(outside, 0);
    }
}

TEST(Autoplayer, the_same_seed_plays_the_same_game_drawn_every_frame_or_only_on_demand)
{
    const std::string script = "seed 23\ngame 5 zen\nframes 30\nautoplay 12";
    nlohmann::json states[2];
    for (const bool drawn : {true, false}) {
        GameRun run(drawn ? "autoplay-drawn" : "autoplay-undrawn");
        run.start(testsupport::kPhone, drawn);
        run.run(script);
        // The run ends with this pass of the loop, so its state is kept as a value of its own:
        // slot 0 for the drawn game, slot 1 for the undrawn one.
        states[drawn ? 0 : 1] = gameState(run.dump());
    }
    // Two games in which nothing happened would also be equal, so the comparison only means
    // something once figures have been drawn.
    EXPECT_GT(states[0].at("container").at("figuresDrawn").get<int>(), 5);
    EXPECT_EQ(states[0], states[1]) << nlohmann::json::diff(states[0], states[1]).dump().substr(0, 2000);
}

TEST(Autoplayer, finds_its_way_from_the_main_menu_into_a_time_attack_game)
{
    GameRun run("autoplay-menus");
    run.start(testsupport::kPhone, false);
    run.toMainMenu();
    run.run("autoplay 8");
    const nlohmann::json state = run.dump();
    EXPECT_EQ(state.at("scene"), "GameScene");
    EXPECT_EQ(state.at("container").at("gameType"), GameContainer::GAME_TYPE_TIME_ATTACK);
    EXPECT_EQ(state.at("container").at("gameTime"), 240.0);
    EXPECT_GE(state.at("autoplay").at("taps").get<int>(), 3);
}

TEST(Autoplayer, in_the_window_it_steps_before_every_frame_through_the_touches_it_is_given)
{
    GameRun run("autoplay-window");
    run.start(testsupport::kPhone, false);
    run.run("seed 3\ngame 6 hunger\nframes 30");
    long delivered = 0;
    // The callback holds references to run and delivered, so both must live as long as step is
    // called. It stands in for the window: what the player sends goes straight to the driver as
    // touches.
    const std::function<void()> step =
        bot::WindowAutoplay::create([&](eng::TouchPhase phase, const std::vector<eng::TouchInput>& touches) {
            ++delivered;
            run.driver().touch(phase, touches);
        });
    // 15 * 60 = 900 rounds, each with the player's step first, so that its touches are in place
    // when the frame advances.
    for (int frame = 0; frame < 15 * 60; ++frame) {
        step();
        run.driver().advanceFrames(1);
    }
    EXPECT_GE(run.dump().at("container").at("figuresDrawn").get<int>(), 5);
    EXPECT_GT(delivered, 20);
}
