// Every mode through its menus into a game and out again: the game's end, the summary's
// buttons, the tutorial from the pause overlay, and the app sent away in the middle of a game.

#include "support/GameRun.h"

#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "game/GameScene.h"
#include "levels/LevelsContainer.h"
#include "menus/GameSummary.h"

#include <gtest/gtest.h>

namespace {

using testsupport::GameRun;
using GT = GameContainer;

LevelsLoader* level(int index)
{
    return LevelsContainer::singleton()->level(index);
}

class GameFlow : public testing::Test {
protected:
    void SetUp() override { run.start(); }

    // Through the menus into a game of the first level.
    void playFirstLevel(const std::vector<const char*>& path)
    {
        run.toMainMenu();
        for (const char* item : path)
            run.tap(item);
        run.tap(level(0)->mName);
        ASSERT_EQ(run.scene(), "GameScene");
    }

    static GameScene* game()
    {
        eng::Scene* scene = eng::Director::shared().runningScene();
        return scene ? dynamic_cast<GameScene*>(scene->childByTag(GameScene::GAME_LAYER_TAG)) : nullptr;
    }
    nlohmann::json gameState() { return run.dump().at("gameScene"); }
    // The first level's tip goes with the first touch.
    void closeTip() { run.run("touch began 1:5,5\ntouch ended 1:5,5\nframes 2"); }

    GameRun run{"game-flow"};
};

TEST_F(GameFlow, each_mode_reaches_a_game_of_its_type_and_time_and_its_pause_menu_leads_home)
{
    run.game()->unlockLevel(level(0), GT::GAME_TYPE_ZEN); // zen and hunger start locked
    struct Case {
        std::vector<const char*> path;
        GT::GAME_TYPE type;
        float time;
    };
    const Case cases[] = {
        {{"TIME ATTACK MODE", "8 MINUTES"}, GT::GAME_TYPE_TIME_ATTACK, 480.0f},
        {{"ZEN MODE"}, GT::GAME_TYPE_ZEN, 0.0f},
        {{"HUNGER MODE"}, GT::GAME_TYPE_HUNGER, 30.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.front());
        run.start();
        playFirstLevel(c.path);
        EXPECT_EQ(run.game()->gameType, c.type);
        EXPECT_FLOAT_EQ(run.game()->gameTime, c.time);
        EXPECT_EQ(run.game()->currentLevel, level(0));
        ASSERT_NE(game(), nullptr);
        EXPECT_EQ(game()->mLevel, level(0));
        closeTip();
        run.run("key back\nframes 2");
        run.tap("MAIN MENU");
        EXPECT_EQ(run.scene(), "MenuMain");
    }
}

TEST_F(GameFlow, a_hunger_game_left_alone_ends_in_the_summary_and_play_again_starts_the_same_level)
{
    run.game()->unlockLevel(level(1), GT::GAME_TYPE_ZEN);
    run.toMainMenu();
    run.tap("HUNGER MODE");
    run.tap(level(1)->mName); // no tip after the first level
    ASSERT_EQ(run.scene(), "GameScene");
    run.run("seconds 31\nseconds 0.5");
    ASSERT_EQ(run.scene(), "GameSummary");
    EXPECT_FALSE(run.showsItem("NEXT BOARD"));
    EXPECT_TRUE(run.showsItem("0:30") || run.showsItem("0:31")) << "time played";

    run.tap("PLAY AGAIN");
    EXPECT_EQ(run.scene(), "GameScene");
    EXPECT_EQ(run.game()->currentLevel, level(1));
    EXPECT_EQ(run.game()->gameType, GT::GAME_TYPE_HUNGER);
    EXPECT_FLOAT_EQ(run.game()->gameTime, 30.0f);
    EXPECT_EQ(run.game()->score, 0);
}

TEST_F(GameFlow, summary_buttons_keep_the_duration_and_next_board_takes_the_next_level)
{
    run.toMainMenu();
    GameContainer* state = run.game();
    struct Case {
        const char* button;
        int level;
    };
    for (const Case c : {Case{"PLAY AGAIN", 2}, Case{"NEXT BOARD", 3}}) {
        SCOPED_TRACE(c.button);
        // A time-attack game of six minutes on level 3 that unlocked the next one.
        state->currentLevel = level(2);
        state->gameType = GT::GAME_TYPE_TIME_ATTACK;
        state->gameTime = 360.0f;
        state->score = 4200;
        state->nextLevelUnlocked = true;
        GameSummary::showGameSummary();
        run.run("seconds 0.6");
        run.tap(c.button);
        ASSERT_EQ(run.scene(), "GameScene");
        EXPECT_EQ(state->currentLevel, level(c.level));
        EXPECT_EQ(state->gameType, GT::GAME_TYPE_TIME_ATTACK);
        EXPECT_FLOAT_EQ(state->gameTime, 360.0f);
        EXPECT_EQ(state->score, 0);
        EXPECT_FALSE(state->nextLevelUnlocked);
        EXPECT_NEAR(run.dump().at("scoreBoard").at("timeLeft").get<float>(), 360.0f, 1.0f);
    }
}

TEST_F(GameFlow, the_tutorial_from_the_pause_overlay_goes_back_to_the_same_game)
{
    playFirstLevel({"TIME ATTACK MODE", "4 MINUTES"});
    closeTip();
    GameScene* playing = game();
    run.run("key menu\nframes 2");
    ASSERT_TRUE(gameState().at("pauseOverlay").get<bool>());
    run.tap("HOW TO PLAY");
    ASSERT_EQ(run.scene(), "MenuTutorial");
    run.tap("BACK");
    EXPECT_EQ(run.scene(), "GameScene");
    EXPECT_EQ(game(), playing);
    EXPECT_EQ(eng::Director::shared().sceneCount(), 1u);
}

TEST_F(GameFlow, sent_away_during_a_game_it_pauses_once_keeps_its_best_score_and_stays_paused_on_return)
{
    run.game()->unlockLevel(level(1), GT::GAME_TYPE_TIME_ATTACK);
    run.toMainMenu();
    run.tap("TIME ATTACK MODE");
    run.tap("6 MINUTES");
    run.tap(level(1)->mName);
    ASSERT_EQ(run.scene(), "GameScene");
    ASSERT_FALSE(run.game()->isPaused);
    // As if scored so far: a minute of play with fillings of 12 tiles removed.
    run.game()->score = 5000;
    run.game()->largestBlock = 12;
    run.game()->playTime = 60.0f;

    run.clearAudio();
    run.run("background");
    EXPECT_TRUE(run.game()->isPaused);
    EXPECT_TRUE(gameState().at("pauseOverlay").get<bool>());
    const std::vector<std::string> away = run.audioCalls();
    EXPECT_GE(GameRun::count(away, "pauseBackgroundMusic"), 1u);
    EXPECT_GE(GameRun::count(away, "stopAllEffects"), 1u);

    // Away twice (the overlay already up): still one overlay.
    run.run("foreground\nframes 2\nbackground\nforeground\nframes 2");
    std::size_t overlays = 0;
    for (eng::Node* child : game()->children())
        overlays += child->tag() == GameScene::PAUSE_MENU_TAG;
    EXPECT_EQ(overlays, 1u);
    EXPECT_TRUE(run.game()->isPaused);
    EXPECT_TRUE(gameState().at("pauseOverlay").get<bool>());
    EXPECT_EQ(GameRun::count(run.audioCalls(), "resumeBackgroundMusic"), 2u);

    // What a process killed while away leaves on disk, as another reader of the file sees it.
    run.run("background");
    const std::string key = "LVL_SCORE_INDEX_" + std::to_string(level(1)->mKeyIndex) + "_TYPE_1_SEC_360";
    {
        eng::KeyValueStore disk(eng::KeyValueStore::shared().path());
        EXPECT_EQ(disk.getIntegerForKey(key, -1), 5000);
    }
    // The next start resumes the game, paused; left for the main menu, its score is in the table.
    run.start();
    run.toMainMenu();
    ASSERT_EQ(run.scene(), "GameScene");
    EXPECT_TRUE(gameState().at("pauseOverlay").get<bool>());
    EXPECT_EQ(run.game()->score, 5000);
    run.tap("MAIN MENU");
    run.tap("TIME ATTACK MODE");
    run.tap("6 MINUTES");
    const std::vector<std::string> items = run.items();
    const auto name = std::find(items.begin(), items.end(), level(1)->mName);
    ASSERT_NE(name, items.end());
    EXPECT_EQ(*(name + 1), "5000");
}

TEST_F(GameFlow, with_the_music_off_neither_handler_touches_the_music_during_a_game)
{
    run.game()->musicOn = false;
    run.game()->saveToDisk();
    run.start();
    // The first level's tip is up: the game is paused already, so no overlay opens either.
    playFirstLevel({"TIME ATTACK MODE", "4 MINUTES"});
    ASSERT_TRUE(gameState().at("tipShowing").get<bool>());
    run.clearAudio();
    run.run("background\nforeground\nframes 2");
    for (const std::string& call : run.audioCalls())
        EXPECT_EQ(call.find("BackgroundMusic"), std::string::npos) << call;
    EXPECT_TRUE(run.game()->isPaused);
    EXPECT_FALSE(gameState().at("pauseOverlay").get<bool>());
}

} // namespace
