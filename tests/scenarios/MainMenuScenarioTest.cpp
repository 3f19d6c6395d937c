// Boot, the main menu's modes and switches, and the back key on every screen, played through the
// driver from a fresh data folder.

#include "support/GameRun.h"

#include "engine/director/Director.h"

#include <gtest/gtest.h>

namespace {

using testsupport::GameRun;
using GT = GameContainer;

// Plays the program from its splash through the main menu and the screens behind it, checking the
// scene, the item texts, the game's mode and time, and the audio calls after each step. Most
// checks follow one pattern: start, wait for the main menu, clear the audio record, act, then
// compare. Starting again with the same driver keeps saved settings but resets the chosen mode,
// which the tests use both to read switches back and to separate their cases.
std::vector<std::string> labelTexts(const nlohmann::json& state)
{
    std::vector<std::string> texts;
    for (const nlohmann::json& label : state.at("labels"))
        texts.push_back(label.at("text"));
    return texts;
}

// A call that was not made gets the list's size as its index, so an order check fails when the
// call that should come first is missing.
std::size_t indexOf(const std::vector<std::string>& calls, const std::string& call)
{
    return static_cast<std::size_t>(std::find(calls.begin(), calls.end(), call) - calls.begin());
}

TEST(MainMenu, boot_shows_the_splash_then_the_menu_after_preloading_with_music_only_when_on)
{
    for (const bool musicOn : {true, false}) {
        SCOPED_TRACE(musicOn ? "music on" : "music off");
        GameRun run("boot");
        run.start();
        // The switch can only be set on a running game, so it is saved and the program started a
        // second time to boot with music off.
        if (!musicOn) {
            run.game()->musicOn = false;
            run.game()->saveToDisk();
            run.start();
        }
        // The splash stays on screen for the first frames, unchanged, while nothing is loaded.
        EXPECT_EQ(run.scene(), "SplashScene");
        const std::vector<std::string> splashLabels = labelTexts(run.dump());
        EXPECT_NE(std::find(splashLabels.begin(), splashLabels.end(), "LOADING..."), splashLabels.end());
        EXPECT_TRUE(run.audioCalls().empty());
        run.run("frames 2");
        EXPECT_EQ(run.scene(), "SplashScene");

        run.toMainMenu();
        EXPECT_EQ(run.scene(), "MenuMain");
        EXPECT_EQ(run.items(), (std::vector<std::string>{"TIME ATTACK MODE", "ZEN MODE", "HUNGER MODE", "HOW TO PLAY",
                                                         musicOn ? "MUSIC ON" : "MUSIC OFF", "EFFECTS ON"}));
        const std::vector<std::string> calls = run.audioCalls();
        EXPECT_EQ(GameRun::count(calls, "preloadBackgroundMusic"), 1u);
        EXPECT_EQ(GameRun::count(calls, "preloadEffect"), 4u);
        EXPECT_EQ(GameRun::count(calls, "playBackgroundMusic"), musicOn ? 1u : 0u);
        if (musicOn) {
            // The volume must be set before the music starts, or its first moments would play at
            // another level.
            EXPECT_GT(indexOf(calls, "playBackgroundMusic"), indexOf(calls, "setBackgroundMusicVolume"));
        }
    }
}

// A window that changes size while the splash loads: the splash is laid out for it (the same
// resource set, and another), and the menu still follows.
TEST(MainMenu, the_splash_is_laid_out_again_for_a_new_window)
{
    for (const char* window : {"480x800", "1280x720 4.7"}) {
        SCOPED_TRACE(window);
        GameRun run("splash-resize");
        run.start();
        ASSERT_EQ(run.scene(), "SplashScene");
        run.run(std::string("window ") + window);
        // Read after the window has changed, so the label is compared with the middle of the new
        // width.
        const eng::Size win = eng::Director::shared().winSize();
        ASSERT_EQ(run.scene(), "SplashScene");
        // Without this flag the test would pass with no LOADING... label at all, since the
        // position check sits inside the search.
        bool loading = false;
        const nlohmann::json state = run.dump();
        for (const nlohmann::json& label : state.at("labels"))
            if (label.at("text") == "LOADING...") {
                loading = true;
                EXPECT_FLOAT_EQ(label.at("x").get<float>(), win.width / 2);
            }
        EXPECT_TRUE(loading);
        run.toMainMenu();
        EXPECT_EQ(run.scene(), "MenuMain");
    }
}

TEST(MainMenu, switches_change_their_text_sound_as_they_should_and_are_read_back_on_the_next_run)
{
    GameRun run("switches");
    run.start();
    run.toMainMenu();
    run.clearAudio();

    // Music off: stopped, and the click still plays.
    run.tap("MUSIC ON");
    EXPECT_TRUE(run.showsItem("MUSIC OFF"));
    // The order matters as well as the calls: the music stops first, then the click plays because
    // effects are still on.
    EXPECT_EQ(run.audioCalls(), (std::vector<std::string>{"stopBackgroundMusic", "playEffect"}));
    // Effects off is silent; effects on clicks.
    run.clearAudio();
    run.tap("EFFECTS ON");
    EXPECT_TRUE(run.showsItem("EFFECTS OFF"));
    EXPECT_EQ(run.audioCalls(), (std::vector<std::string>{"stopAllEffects"}));
    run.clearAudio();
    run.tap("EFFECTS OFF");
    EXPECT_EQ(run.audioCalls(), (std::vector<std::string>{"playEffect"}));
    // Leaves both switches off, so the next start has to read back two values that differ from
    // those of a first run.
    run.tap("EFFECTS ON");

    run.start();
    run.toMainMenu();
    EXPECT_TRUE(run.showsItem("MUSIC OFF"));
    EXPECT_TRUE(run.showsItem("EFFECTS OFF"));
    EXPECT_EQ(GameRun::count(run.audioCalls(), "playBackgroundMusic"), 0u);
    // Music back on restarts the loop from its start.
    run.clearAudio();
    run.tap("MUSIC OFF");
    EXPECT_TRUE(run.showsItem("MUSIC ON"));
    // No click joins the list because effects are still off. The check must end the test on
    // failure, as the next line reads the last entry of the journal.
    ASSERT_EQ(run.audioCalls(), (std::vector<std::string>{"playBackgroundMusic"}));
    EXPECT_TRUE(eng::AudioEngine::shared().journal().back().loop);
}

TEST(MainMenu, a_cancelled_press_lets_go_of_the_item_and_opens_nothing)
{
    GameRun run("menu-cancel");
    run.start();
    run.toMainMenu();
    ASSERT_EQ(run.scene(), "MenuMain");
    const float height = eng::Director::shared().winSize().height;
    std::string at;
    const nlohmann::json menu = run.dump();
    // Item heights are measured from the bottom and touches from the top, so y is taken from the
    // window's height. The position stays empty if the item is not found, which the assertion
    // below catches.
    for (const nlohmann::json& item : menu.at("menuItems"))
        if (item.at("text") == "ZEN MODE")
            at = std::to_string(item.at("x").get<float>()) + "," + std::to_string(height - item.at("y").get<float>());
    ASSERT_FALSE(at.empty());
    // The press is cancelled once alone and once with a second finger down in a corner. A mode
    // still at none shows that the item's action never ran.
    for (const std::string& fingers : {"1:" + at, "1:" + at + " 2:5,5"}) {
        SCOPED_TRACE(fingers);
        run.run("touch began " + fingers + "\nframes 1\ntouch cancelled " + fingers + "\nseconds 1");
        EXPECT_EQ(run.scene(), "MenuMain");
        EXPECT_EQ(run.game()->gameType, GT::GAME_TYPE_NONE);
    }
    run.tap("ZEN MODE");
    run.run("seconds 1");
    EXPECT_EQ(run.scene(), "MenuSelectLevels") << "the next press works as usual";
}

TEST(MainMenu, each_mode_sets_its_type_and_time_before_its_next_screen)
{
    struct Case {
        const char* item;
        GT::GAME_TYPE type;
        float time;
        const char* screen;
    };
    // Time attack has no time yet, as its duration is chosen on the next screen, while hunger
    // already carries its 30 seconds. HOW TO PLAY must leave the mode unset.
    const Case cases[] = {
        {"TIME ATTACK MODE", GT::GAME_TYPE_TIME_ATTACK, 0.0f, "MenuTimeAttack"},
        {"ZEN MODE", GT::GAME_TYPE_ZEN, 0.0f, "MenuSelectLevels"},
        {"HUNGER MODE", GT::GAME_TYPE_HUNGER, 30.0f, "MenuSelectLevels"},
        {"HOW TO PLAY", GT::GAME_TYPE_NONE, 0.0f, "MenuTutorial"},
    };
    GameRun run("modes");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // A new start for each case is needed because the mode outlives a return to the main menu
        // and would carry over into the next case.
        run.start();
        run.toMainMenu();
        run.clearAudio();
        run.tap(c.item);
        EXPECT_EQ(run.scene(), c.screen);
        EXPECT_EQ(run.game()->gameType, c.type);
        EXPECT_FLOAT_EQ(run.game()->gameTime, c.time);
        EXPECT_EQ(GameRun::count(run.audioCalls(), "playEffect"), 1u); // the click
    }
}

TEST(MainMenu, time_attack_offers_three_durations_and_the_table_shows_that_durations_scores)
{
    GameRun run("durations");
    run.start();
    run.toMainMenu();
    run.tap("TIME ATTACK MODE");
    EXPECT_EQ(run.items(), (std::vector<std::string>{"4 MINUTES", "6 MINUTES", "8 MINUTES", "BACK"}));
    run.tap("6 MINUTES");
    EXPECT_EQ(run.scene(), "MenuSelectLevels");
    // The duration is kept in seconds: 6 times 60 is 360.
    EXPECT_FLOAT_EQ(run.game()->gameTime, 360.0f);
    // Back from the table returns to the durations, back again to the main menu; the mode stays.
    run.tap("BACK");
    EXPECT_EQ(run.scene(), "MenuTimeAttack");
    run.tap("BACK");
    EXPECT_EQ(run.scene(), "MenuMain");
    EXPECT_EQ(run.game()->gameType, GT::GAME_TYPE_TIME_ATTACK);
}

TEST(MainMenu, the_back_key_leads_back_on_every_screen_and_ends_the_program_on_the_main_menu)
{
    struct Case {
        std::vector<const char*> path; // items tapped from the main menu
        const char* afterBack;
        std::size_t clicks; // the back key's clicks
    };
    const Case cases[] = {
        {{"TIME ATTACK MODE"}, "MenuMain", 2}, {{"TIME ATTACK MODE", "8 MINUTES"}, "MenuTimeAttack", 2},
        {{"ZEN MODE"}, "MenuMain", 2},         {{"HUNGER MODE"}, "MenuMain", 2},
        {{"HOW TO PLAY"}, "MenuMain", 2},
    };
    GameRun run("back-key");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.back());
        run.start();
        run.toMainMenu();
        for (const char* item : c.path)
            run.tap(item);
        run.clearAudio();
        // The 0.6 seconds let the change of screen finish before the scene is read.
        run.run("key back\nseconds 0.6");
        EXPECT_EQ(run.scene(), c.afterBack);
        EXPECT_EQ(GameRun::count(run.audioCalls(), "playEffect"), c.clicks);
        // The menu key only clicks.
        run.clearAudio();
        run.run("key menu\nframes 2");
        EXPECT_EQ(run.scene(), c.afterBack);
        EXPECT_EQ(run.audioCalls(), (std::vector<std::string>{"playEffect"}));
    }

    run.start();
    run.toMainMenu();
    run.clearAudio();
    run.run("key back\nframes 1");
    // On the main menu there is no screen to go back to, so one frame after the key the program
    // reports its end, with a single click instead of the two heard elsewhere.
    EXPECT_TRUE(run.dump().at("ended").get<bool>());
    EXPECT_EQ(run.audioCalls(), (std::vector<std::string>{"playEffect"}));
}

} // namespace
