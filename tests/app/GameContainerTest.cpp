/*
 * Checks how the game container handles a game's progress, the overall totals, level results,
 * unlocks and sound switches, and what of these reaches the key-value store. The container is a
 * singleton shared by the tests, so the fixture reloads its saved fields from an empty store and
 * resets the running game before each one. Tests that reopen the store before reading see only
 * what was flushed. Store keys are spelled out in full, so changing one, which would cut players
 * off from their saved results, fails here.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

#include "app/GameContainer.h"
#include "app/ResourcePath.h"
#include "engine/audio/AudioEngine.h"
#include "engine/files/FileUtils.h"
#include "engine/store/KeyValueStore.h"
#include "levels/LevelsContainer.h"
#include "levels/LevelsLoader.h"
#include "support/ScratchDir.h"

namespace {

using GT = GameContainer;

// Every test starts on a fresh install: an empty data dir, the store reopened on it and the
// container's saved fields read again.
class GameContainerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The order matters: the store opens in the directory set here, and the container loads
        // from the store just opened. Loading earlier would leave the singleton with values from
        // the test before.
        eng::FileUtils::shared().setDataDir(testsupport::scratchDir("container"));
        ASSERT_TRUE(store().reopen());
        game = GameContainer::singleton();
        game->loadFromDisk();
        game->resetCurrentGameProgress();
        first = LevelsContainer::singleton()->level(0);
        ASSERT_NE(first, nullptr);
    }

    void TearDown() override { store().close(); }

    static eng::KeyValueStore& store() { return eng::KeyValueStore::shared(); }

    // Puts a game's result straight into the container without playing any rules. It sets the
    // cleared coverage to 0, so a test that wants cleared boards has to set them after this call.
    void play(GT::GAME_TYPE type, float seconds, int score, int cover)
    {
        game->currentLevel = first;
        game->gameType = type;
        game->gameTime = seconds;
        game->score = score;
        game->clearedCoverage = 0;
        game->boardCoverage = cover;
    }

    GameContainer* game = nullptr;
    LevelsLoader* first = nullptr;
};

TEST_F(GameContainerTest, fresh_install_has_switches_on_and_nothing_saved)
{
    EXPECT_TRUE(game->musicOn);
    EXPECT_TRUE(game->effectsOn);
    EXPECT_EQ(game->overallScore, 0);
    EXPECT_EQ(game->overallCover, 0);
    EXPECT_FLOAT_EQ(game->overallTime, 0.0f);
    for (LevelsLoader* level : LevelsContainer::singleton()->mLevels) {
        // Starting at -1 shows that the call really writes 0 for a missing result; an untouched
        // variable would fail.
        int score = -1, cover = -1;
        game->getLevelScore(level, 30, GT::GAME_TYPE_HUNGER, score, cover);
        EXPECT_EQ(score, 0);
        EXPECT_EQ(cover, 0);
        for (GT::GAME_TYPE type : {GT::GAME_TYPE_TIME_ATTACK, GT::GAME_TYPE_ZEN, GT::GAME_TYPE_HUNGER})
            EXPECT_FALSE(game->isLevelUnlocked(level, type));
    }
}

TEST_F(GameContainerTest, reset_sets_the_start_of_a_game_and_keeps_the_choices)
{
    game->multiplier = 4;
    game->maxMultiplier = 15;
    game->score = 900;
    game->clearedCoverage = 100;
    game->boardCoverage = 40;
    game->nextLevelUnlocked = true;
    game->newHighScore = true;
    game->playTime = 12.5f;
    game->blocksCreated = game->largestBlock = game->figuresDrawn = game->highestMultiplier = 3;
    game->overallScore = 77;
    play(GT::GAME_TYPE_HUNGER, 30.0f, 900, 40);

    game->resetCurrentGameProgress();
    EXPECT_EQ(game->multiplier, 1);
    EXPECT_EQ(game->maxMultiplier, 5);
    EXPECT_EQ(game->score, 0);
    EXPECT_EQ(game->clearedCoverage, 0);
    EXPECT_EQ(game->boardCoverage, 0);
    EXPECT_FALSE(game->nextLevelUnlocked);
    EXPECT_FALSE(game->newHighScore);
    EXPECT_FLOAT_EQ(game->playTime, 0.0f);
    // One check for four counts: as long as none is negative, the sum is 0 only when each of them
    // is.
    EXPECT_EQ(game->blocksCreated + game->largestBlock + game->figuresDrawn + game->highestMultiplier, 0);
    // The reset must stop at the running game: the overall totals and the chosen level, mode and
    // time stay.
    EXPECT_EQ(game->overallScore, 77);
    EXPECT_EQ(game->currentLevel, first);
    EXPECT_EQ(game->gameType, GT::GAME_TYPE_HUNGER);
    EXPECT_FLOAT_EQ(game->gameTime, 30.0f);
}

TEST_F(GameContainerTest, global_values_are_saved_under_their_keys_and_load_back)
{
    game->overallTime = 61.5f;
    game->overallScore = 4200;
    game->overallCover = 130;
    game->musicOn = false;
    game->effectsOn = false;
    game->saveToDisk();

    ASSERT_TRUE(store().reopen()); // only what was flushed survives
    // The defaults differ from the expected values (-1 for numbers, true for switches that were
    // turned off), so a missing key cannot pass for a saved one.
    EXPECT_FLOAT_EQ(store().getFloatForKey("KEY_OVERALL_TIME", -1), 61.5f);
    EXPECT_EQ(store().getIntegerForKey("KEY_OVERALL_SCORE", -1), 4200);
    EXPECT_EQ(store().getIntegerForKey("KEY_OVERALL_COVER", -1), 130);
    EXPECT_FALSE(store().getBoolForKey("KEY_MUSIC", true));
    EXPECT_FALSE(store().getBoolForKey("KEY_EFFECTS", true));

    // The fields are changed in memory first, so the values expected below can only come from the
    // store.
    game->overallScore = 0;
    game->musicOn = true;
    game->loadFromDisk();
    EXPECT_EQ(game->overallScore, 4200);
    EXPECT_FALSE(game->musicOn);
}

TEST_F(GameContainerTest, results_are_keyed_by_mode_and_time)
{
    struct Case {
        GT::GAME_TYPE type;
        float gameTime;
        const char* suffix;
    };
    const Case cases[] = {
        {GT::GAME_TYPE_HUNGER, 30.0f, "INDEX_100_TYPE_3_SEC_30"},
        {GT::GAME_TYPE_ZEN, 123.9f, "INDEX_100_TYPE_2_SEC_0"}, // zen ignores the time
        {GT::GAME_TYPE_TIME_ATTACK, 240.0f, "INDEX_100_TYPE_1_SEC_240"},
        {GT::GAME_TYPE_TIME_ATTACK, 360.0f, "INDEX_100_TYPE_1_SEC_360"},
        {GT::GAME_TYPE_TIME_ATTACK, 480.7f, "INDEX_100_TYPE_1_SEC_480"}, // truncated
    };
    // Each case saves a different score, from 1000 up to 5000, so a key shared by two cases would
    // show as a wrong value.
    int score = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.suffix);
        play(c.type, c.gameTime, score, 25);
        game->saveLevelScore(false);
        EXPECT_EQ(store().getIntegerForKey(std::string("LVL_SCORE_") + c.suffix, -1), score);
        EXPECT_EQ(store().getIntegerForKey(std::string("LVL_COVER_") + c.suffix, -1), 25);
        int readScore = 0, readCover = 0;
        // The time goes in as a whole number, here 123 for zen's 123.9, and must still find the
        // result saved under SEC_0.
        game->getLevelScore(first, static_cast<int>(c.gameTime), c.type, readScore, readCover);
        EXPECT_EQ(readScore, score);
        EXPECT_EQ(readCover, 25);
        score += 1000; // each key holds its own result
    }
    int readScore = 0, readCover = 0;
    // The fourth case saved 4000 under 360 s. Reading it after the fifth has been saved shows that
    // the three time attack lengths do not overwrite each other.
    game->getLevelScore(first, 360, GT::GAME_TYPE_TIME_ATTACK, readScore, readCover);
    EXPECT_EQ(readScore, 4000);
    // Nothing was saved for the second level, so the first level's hunger result must not appear
    // under it.
    game->getLevelScore(LevelsContainer::singleton()->level(1), 30, GT::GAME_TYPE_HUNGER, readScore, readCover);
    EXPECT_EQ(readScore, 0);
}

TEST_F(GameContainerTest, saved_results_only_improve)
{
    struct Step {
        int score, clearedCoverage, boardCoverage;
        bool force;
        int savedScore, savedCover;
        bool highScore;
    };
    // Score and coverage improve independently, and the coverage compared is cleared plus board.
    // The second step's 300 leaves the 500 alone, while its 100 + 20 = 120 replaces 40. Only a
    // better score raises the high score flag, so better coverage, an equal result and a forced
    // save all leave it false.
    const Step steps[] = {
        {500, 0, 40, false, 500, 40, true},     {300, 100, 20, false, 500, 120, false}, // lower score, higher coverage
        {800, 0, 10, false, 800, 120, true}, // higher score, lower coverage
        {800, 100, 20, false, 800, 120, false}, // equal values change nothing
        {100, 0, 5, true, 100, 5, false}, // forced
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "score " << s.score);
        // Clears the flag raised by the step before while the store keeps its results. It has to
        // come before play(), as it also sets the score back to 0.
        game->resetCurrentGameProgress();
        play(GT::GAME_TYPE_HUNGER, 30.0f, s.score, s.boardCoverage);
        game->clearedCoverage = s.clearedCoverage;
        game->saveLevelScore(s.force);
        ASSERT_TRUE(store().reopen());
        int score = 0, cover = 0;
        game->getLevelScore(first, 30, GT::GAME_TYPE_HUNGER, score, cover);
        EXPECT_EQ(score, s.savedScore);
        EXPECT_EQ(cover, s.savedCover);
        EXPECT_EQ(game->newHighScore, s.highScore);
    }
}

TEST_F(GameContainerTest, saving_also_writes_the_overall_statistics)
{
    play(GT::GAME_TYPE_ZEN, 0.0f, 10, 1);
    game->overallScore = 310;
    game->saveLevelScore(false);
    ASSERT_TRUE(store().reopen());
    EXPECT_EQ(store().getIntegerForKey("KEY_OVERALL_SCORE", -1), 310);
}

TEST_F(GameContainerTest, saving_without_a_level_keeps_only_the_overall_statistics)
{
    // Without a level there is no key for a result, so the call has to skip that part and still
    // write the totals.
    game->currentLevel = nullptr;
    game->score = 50;
    game->overallScore = 9;
    game->saveLevelScore(false);
    ASSERT_TRUE(store().reopen());
    EXPECT_EQ(store().getIntegerForKey("KEY_OVERALL_SCORE", -1), 9);
}

TEST_F(GameContainerTest, hunger_shares_the_zen_unlock_and_time_attack_stands_alone)
{
    LevelsLoader* second = LevelsContainer::singleton()->level(1);
    ASSERT_NE(second, nullptr);

    game->unlockLevel(first, GT::GAME_TYPE_ZEN);
    game->unlockLevel(second, GT::GAME_TYPE_TIME_ATTACK);
    ASSERT_TRUE(store().reopen()); // unlocking flushes

    // Unlock keys end in SEC_0 for time attack as well: unlike results, an unlock is not kept
    // separately for each length of game.
    EXPECT_TRUE(store().getBoolForKey("LVL_UNLOCKED_INDEX_100_TYPE_2_SEC_0", false));
    EXPECT_TRUE(store().getBoolForKey("LVL_UNLOCKED_INDEX_200_TYPE_1_SEC_0", false));
    EXPECT_TRUE(game->isLevelUnlocked(first, GT::GAME_TYPE_ZEN));
    // No hunger unlock was made; the answer comes from the zen one. Time attack on the same level
    // stays locked.
    EXPECT_TRUE(game->isLevelUnlocked(first, GT::GAME_TYPE_HUNGER));
    EXPECT_FALSE(game->isLevelUnlocked(first, GT::GAME_TYPE_TIME_ATTACK));
    EXPECT_TRUE(game->isLevelUnlocked(second, GT::GAME_TYPE_TIME_ATTACK));
    EXPECT_FALSE(game->isLevelUnlocked(second, GT::GAME_TYPE_ZEN));
    EXPECT_FALSE(game->isLevelUnlocked(second, GT::GAME_TYPE_HUNGER));

    // Only time-attack unlocks record the last unlocked level.
    EXPECT_EQ(store().getIntegerForKey("LVL_TIME_LAST_UNLOCK_ID", -1), 200);
    EXPECT_EQ(store().getIntegerForKey("LVL_TIME_LAST_UNLOCK_INDEX", -1), 1);
    // A zen unlock made afterwards must leave the recorded level at the second one, 200.
    game->unlockLevel(first, GT::GAME_TYPE_ZEN);
    EXPECT_EQ(store().getIntegerForKey("LVL_TIME_LAST_UNLOCK_ID", -1), 200);
}

TEST_F(GameContainerTest, next_level_follows_the_catalogue_and_ends_after_the_last)
{
    LevelsContainer* levels = LevelsContainer::singleton();
    // Asserted because the positions below depend on it: with 13 levels the last is at 12, so 11
    // still has a successor and 12 has none.
    ASSERT_EQ(levels->mLevels.size(), 13u);
    game->currentLevel = levels->level(0);
    EXPECT_EQ(game->getNextLevel(), levels->level(1));
    game->currentLevel = levels->level(11);
    EXPECT_EQ(game->getNextLevel(), levels->level(12));
    game->currentLevel = levels->level(12);
    EXPECT_EQ(game->getNextLevel(), nullptr);
    game->currentLevel = nullptr;
    EXPECT_EQ(game->getNextLevel(), nullptr);
}

TEST_F(GameContainerTest, switches_toggle_save_and_drive_the_audio)
{
    eng::AudioEngine& audio = eng::AudioEngine::shared();
    const std::string music = eng::FileUtils::shared().fullPathForFilename(ResourcePath::get()->music);
    const std::string click = eng::FileUtils::shared().fullPathForFilename(ResourcePath::get()->soundMenuClick);

    // The journal is emptied first so that the count below covers only the two switches.
    audio.clearJournal();
    game->switchMusic();
    EXPECT_FALSE(game->musicOn);
    EXPECT_FALSE(store().getBoolForKey("KEY_MUSIC", true));
    game->switchMusic();
    EXPECT_TRUE(game->musicOn);
    // The switch was left on, and reading it with a default of false after the reopen shows that
    // toggling alone flushes it, without a separate save.
    ASSERT_TRUE(store().reopen());
    EXPECT_TRUE(store().getBoolForKey("KEY_MUSIC", false));
    auto journal = audio.journal();
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal[0].call, "stopBackgroundMusic");
    EXPECT_EQ(journal[1].call, "playBackgroundMusic"); // from its beginning
    EXPECT_EQ(journal[1].path, music);
    EXPECT_TRUE(journal[1].loop);

    audio.clearJournal();
    // Four calls leave two entries: the first click plays, switching off stops the effects, the
    // second click is silent, and switching back on makes no sound.
    game->playMenuClickEffect();
    game->switchEffects();
    EXPECT_FALSE(game->effectsOn);
    game->playMenuClickEffect(); // silent while effects are off
    game->switchEffects();
    EXPECT_TRUE(game->effectsOn);
    ASSERT_TRUE(store().reopen());
    EXPECT_TRUE(store().getBoolForKey("KEY_EFFECTS", false));
    journal = audio.journal();
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal[0].call, "playEffect");
    EXPECT_EQ(journal[0].path, click);
    EXPECT_FALSE(journal[0].loop);
    EXPECT_EQ(journal[1].call, "stopAllEffects");
}

// A long-time player's totals pass the int range: they are summed, saved and read back whole.
TEST_F(GameContainerTest, totals_past_the_int_range_are_kept_whole)
{
    // 2147482647, so adding the score of 10000 gives 2147492647, which is past the largest 32-bit
    // int, 2147483647.
    const std::int64_t nearTheTop = 2147483647LL - 1000;
    game->overallScore = nearTheTop;
    game->overallCover = nearTheTop;
    // Near 1e9 a float can only step by 64, so the half second added below would vanish in one; a
    // double keeps it.
    game->overallTime = 1.0e9;
    game->score = 10000;
    game->playTime = 0.5f;
    game->overallScore += game->score;
    game->overallCover += 300;
    game->overallTime += game->playTime;
    game->saveToDisk();
    ASSERT_TRUE(store().reopen());
    game->loadFromDisk();
    EXPECT_EQ(game->overallScore, nearTheTop + 10000);
    EXPECT_EQ(game->overallCover, nearTheTop + 300);
    EXPECT_DOUBLE_EQ(game->overallTime, 1.0e9 + 0.5);
}

// Values a damaged or hand-edited store can hold, clamped to their sane ranges before use.
TEST_F(GameContainerTest, values_read_from_a_damaged_store_are_clamped)
{
    struct Case {
        const char* what;
        double time;
        long long score, cover;
        int best, bestCover;
        double expectTime;
        std::int64_t expectScore, expectCover;
        int expectBest, expectBestCover;
    };
    // The first two rows push each field past one end of its range: infinity is cut to the maximum
    // time, negative values become 0 and huge totals stop at the container's limit. A best score
    // of INT_MAX is still valid and stays.
    const Case cases[] = {
        {"infinite time, negative totals", INFINITY, -1, LLONG_MIN, INT_MIN, -5, GT::kMaxOverallSeconds, 0, 0, 0, 0},
        {"negative time, huge totals", -3.0, LLONG_MAX, LLONG_MAX, INT_MAX, INT_MAX, 0.0, GT::kMaxOverallTotal,
         GT::kMaxOverallTotal, INT_MAX, INT_MAX},
        {"sane values stay", 61.5, 4200, 130, 900, 57, 61.5, 4200, 130, 900, 57},
    };
    game->currentLevel = first;
    for (const Case& c : cases) {
        // Written straight to the store, since going through the container would not plant values
        // out of range.
        store().setDoubleForKey("KEY_OVERALL_TIME", c.time);
        store().setInteger64ForKey("KEY_OVERALL_SCORE", c.score);
        store().setInteger64ForKey("KEY_OVERALL_COVER", c.cover);
        store().setIntegerForKey("LVL_SCORE_INDEX_100_TYPE_3_SEC_30", c.best);
        store().setIntegerForKey("LVL_COVER_INDEX_100_TYPE_3_SEC_30", c.bestCover);
        game->loadFromDisk();
        EXPECT_DOUBLE_EQ(game->overallTime, c.expectTime) << c.what;
        EXPECT_EQ(game->overallScore, c.expectScore) << c.what;
        EXPECT_EQ(game->overallCover, c.expectCover) << c.what;
        int best = -1;
        int bestCover = -1;
        game->getLevelScore(first, 30, GT::GAME_TYPE_HUNGER, best, bestCover);
        EXPECT_EQ(best, c.expectBest) << c.what;
        EXPECT_EQ(bestCover, c.expectBestCover) << c.what;
    }
    // A total stored as a float (a hand edit) reads as its number, clamped.
    store().setFloatForKey("KEY_OVERALL_SCORE", 1.0e30f);
    // 1.0e30 is far beyond a 64-bit integer, and converting such a float directly is undefined in
    // C++, so the limit has to apply before the conversion.
    game->loadFromDisk();
    EXPECT_EQ(game->overallScore, GT::kMaxOverallTotal);
}

} // namespace
