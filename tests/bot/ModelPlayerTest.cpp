// The model's player against the scene's autoplayer: a game set up from the catalogue without a
// scene is the game the scene sets up, and on a board that fits the window (where the autoplayer
// never pans) the model's player makes the very inputs the autoplayer's touches make.

#include "bot/ModelPlayer.h"
#include "game/GameScene.h"
#include "levels/LevelsContainer.h"
#include "model/GameLog.h"
#include "model/GamePlay.h"
#include "session/GameSetup.h"
#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testsupport::GameRun;

const char* modeWord(GameProgress::GAME_TYPE mode)
{
    return mode == GameProgress::GAME_TYPE_TIME_ATTACK ? "time"
           : mode == GameProgress::GAME_TYPE_ZEN       ? "zen"
                                                       : "hunger";
}

GameSetup::Choice choiceFor(const testsupport::Device& device, int level, GameProgress::GAME_TYPE mode, int seed)
{
    GameSetup::Choice choice;
    choice.level = level;
    choice.mode = mode;
    choice.gameTime = mode == GameProgress::GAME_TYPE_TIME_ATTACK ? 240.0f
                      : mode == GameProgress::GAME_TYPE_HUNGER    ? 30.0f
                                                                  : 0.0f;
    choice.seed = seed;
    choice.window = eng::Size(static_cast<float>(device.width), static_cast<float>(device.height));
    choice.diagonalInches = device.diagonalInches;
    return choice;
}

// The set-up as the log writes it: every fact, floats as their bits.
std::string setupText(const GameLog::Setup& setup)
{
    GameLog log;
    log.setup = setup;
    return log.text();
}

} // namespace

TEST(GameSetup, is_the_set_up_the_scene_makes_for_every_level_and_mode)
{
    for (const testsupport::Device& device : {testsupport::kPhone, testsupport::kPhoneHd}) {
        GameRun run("game-setup");
        run.start(device, false);
        for (int level = 1; level <= static_cast<int>(LevelsContainer::singleton()->mLevels.size()); ++level) {
            for (const GameProgress::GAME_TYPE mode :
                 {GameProgress::GAME_TYPE_HUNGER, GameProgress::GAME_TYPE_ZEN, GameProgress::GAME_TYPE_TIME_ATTACK}) {
                SCOPED_TRACE(std::to_string(device.width) + "x" + std::to_string(device.height) + " level " +
                             std::to_string(level) + " " + modeWord(mode));
                const int seed = 100 + level;
                run.run("seed " + std::to_string(seed) + "\ngame " + std::to_string(level) + " " + modeWord(mode) +
                        (mode == GameProgress::GAME_TYPE_TIME_ATTACK ? " 4" : ""));
                const GameScene* scene = GameScene::running();
                ASSERT_NE(scene, nullptr);
                GameLog::Setup setup;
                std::string error;
                ASSERT_TRUE(
                    GameSetup::make(*LevelsContainer::singleton(), choiceFor(device, level, mode, seed), setup, error))
                    << error;
                // The scene notes its step length at its first step.
                setup.stepSeconds = scene->mInputLog.setup.stepSeconds;
                EXPECT_EQ(setupText(setup), setupText(scene->mInputLog.setup));
            }
        }
    }
}

TEST(GameSetup, refuses_a_level_or_mode_the_catalogue_does_not_have)
{
    const LevelsContainer catalogue(false);
    const struct {
        int level;
        GameProgress::GAME_TYPE mode;
        const char* why;
    } cases[] = {
        {0, GameProgress::GAME_TYPE_ZEN, "no level 0"},
        {14, GameProgress::GAME_TYPE_ZEN, "no level 14: the catalogue has 1 to 13"},
        {1, GameProgress::GAME_TYPE_NONE, "hunger, zen or time attack"},
    };
    for (const auto& c : cases) {
        GameSetup::Choice choice;
        choice.level = c.level;
        choice.mode = c.mode;
        GameLog::Setup setup;
        std::string error;
        EXPECT_FALSE(GameSetup::make(catalogue, choice, setup, error)) << c.why;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}

TEST(ModelPlayer, makes_the_autoplayers_inputs_on_a_board_that_fits_the_window)
{
    // CROSS (11 x 9) fits the phone's window whole, in every mode.
    for (const GameProgress::GAME_TYPE mode : {GameProgress::GAME_TYPE_TIME_ATTACK, GameProgress::GAME_TYPE_HUNGER}) {
        SCOPED_TRACE(modeWord(mode));
        GameRun run("model-player");
        run.start(testsupport::kPhoneHd, false);
        run.run(std::string("seed 9\ngame 3 ") + modeWord(mode) +
                (mode == GameProgress::GAME_TYPE_TIME_ATTACK ? " 4" : ""));
        const GameScene* scene = GameScene::running();
        ASSERT_NE(scene, nullptr);
        // Steps the game made before the autoplayer began.
        const int before = scene->mInputLog.steps;
        run.run("autoplay 40");
        ASSERT_EQ(GameScene::running(), scene);
        const GameLog& played = scene->mInputLog;
        ASSERT_GT(played.inputs.size(), 50u);

        GameLog::Setup setup;
        std::string error;
        ASSERT_TRUE(
            GameSetup::make(*LevelsContainer::singleton(), choiceFor(testsupport::kPhoneHd, 3, mode, 9), setup, error))
            << error;
        GamePlay game(setup);
        GameLog log;
        log.setup = setup;
        game.recordInto(&log);
        bot::ModelPlayer player(game);
        for (int step = 0; step < played.steps; ++step) {
            if (step >= before)
                player.step();
            game.step();
        }
        EXPECT_EQ(log.text(), played.text());
        EXPECT_EQ(game.canonicalState(), scene->mPlay->canonicalState());
        EXPECT_GE(player.stats().figuresTraced, 10); // CROSS is small: it fills up and waits for the line
        EXPECT_EQ(player.stats().tracesRejected, 0);
    }
}
