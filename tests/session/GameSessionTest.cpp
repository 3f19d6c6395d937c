// The rules of a running game on their own: no scene, no nodes, no GL context. The game
// container is the record they change; the store lives in a scratch folder.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/GameContainer.h"
#include "engine/files/FileUtils.h"
#include "engine/store/KeyValueStore.h"
#include "levels/LevelsContainer.h"
#include "levels/LevelsLoader.h"
#include "model/RulesTuning.h"
#include "session/GameSession.h"
#include "support/ScratchDir.h"

namespace {

using GT = GameContainer;

// Joins the three shared pieces each test needs: the store reopened in its scratch folder, the
// container loaded from it, and a session working on that same container. A test drives the
// session through begin() and the helpers below, then reads the results partly from the returned
// outcomes and partly from game().
class GameSessionTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The folder has to be set before the store reopens, and the store has to be open before
        // the container loads from it. If reopening fails, the fatal assertion keeps the test body
        // from running.
        eng::FileUtils::shared().setDataDir(testsupport::scratchDir("session"));
        ASSERT_TRUE(eng::KeyValueStore::shared().reopen());
        game().loadFromDisk();
    }

    void TearDown() override { eng::KeyValueStore::shared().close(); }

    static GameContainer& game() { return *GameContainer::singleton(); }
    static LevelsLoader* level(int id) { return LevelsContainer::singleton()->level(id); }

    // A game of catalogue level `id` in `type`.
    GameSession& begin(int id, GT::GAME_TYPE type, float seconds = 0.0f)
    {
        // The record gets its level, mode and time before start() runs, so whatever start() reads
        // there already belongs to the new game.
        game().currentLevel = level(id);
        game().gameType = type;
        game().gameTime = seconds;
        session.start(level(id));
        return session;
    }

    // What the game scene does with the session: the rules' removal, then what it asks of the
    // store; at the end of the time the result saved, then the sound; a restart saves the
    // interrupted result before the rules start again.
    FillingRemovedOutcome fillingRemoved(int points, int fillingMultiplier, int area, int covered, int playable)
    {
        const FillingRemovedOutcome outcome =
            session.fillingRemoved(points, fillingMultiplier, area, covered, playable);
        // The store step takes the finished outcome, so the rules' removal has to come first.
        session.keepRemoval(outcome);
        return outcome;
    }
    EndSound timeElapsed()
    {
        // The result is saved before the sound is asked for, because the sound depends on whether
        // this game beat the stored best.
        session.saveLevelResult();
        return session.endSound();
    }
    void restart()
    {
        // Saving comes first because restartRules() puts the score back to 0; in the other order
        // the interrupted result would be lost.
        session.saveLevelResult();
        session.restartRules();
    }

    // Built together with the fixture object, before SetUp() has loaded the container, so a test
    // calls begin() before relying on the session's state.
    GameSession session{*GameContainer::singleton()};
};

TEST_F(GameSessionTest, removals_score_at_the_filling_multiplier_and_the_multiplier_stops_at_its_cap)
{
    begin(1, GT::GAME_TYPE_ZEN);
    struct Removal {
        // The multiplier the filling itself carries, not the game's current one: the third removal
        // adds 900 × 1 although the game's multiplier stands at 3 by then.
        int fillingMultiplier;
        int expectScore;
        int expectMultiplier;
    };
    // 3 × 3 fillings (900 points) removed in turn; each raises the multiplier by one up to 5.
    const std::vector<Removal> removals = {
        {1, 900, 2}, {2, 900 + 1800, 3}, {1, 3600, 4}, {4, 3600 + 3600, 5}, {5, 7200 + 4500, 5},
    };
    int covered = 0;
    for (const Removal& removal : removals) {
        covered += 9;
        const FillingRemovedOutcome outcome = fillingRemoved(900, removal.fillingMultiplier, 9, covered, 100);
        EXPECT_EQ(outcome.points, 900 * removal.fillingMultiplier);
        EXPECT_EQ(game().score, removal.expectScore);
        EXPECT_EQ(game().multiplier, removal.expectMultiplier);
        // With 100 playable tiles the percentage equals the number of covered tiles, 9 up to 45,
        // so the board stays uncleared throughout.
        EXPECT_EQ(outcome.coverage, covered);
        EXPECT_FALSE(outcome.boardCleared);
    }
    // The largest block is measured in tiles (3 × 3 = 9), not in points.
    EXPECT_EQ(game().largestBlock, 9);
    EXPECT_EQ(game().highestMultiplier, 5);
}

TEST_F(GameSessionTest, covering_the_last_tile_clears_the_board_and_the_next_board_plays_faster)
{
    // The catalogue's pace is noted before play, to compare with both the session's pace and the
    // catalogue entry afterwards.
    LevelsLoader* played = level(4);
    const float lineSpeed = played->mLineSpeed;
    const float fillTime = played->mFillTime;
    begin(4, GT::GAME_TYPE_ZEN);
    EXPECT_FLOAT_EQ(session.pace.lineSpeed, lineSpeed);

    // 50 of 50 playable tiles are covered, which is what makes this removal the clearing one.
    const FillingRemovedOutcome last = fillingRemoved(900, 1, 9, 50, 50);
    EXPECT_TRUE(last.boardCleared);
    EXPECT_EQ(game().largestBlock, 0) << "the clearing removal has no statistics of its own";
    const BoardClearedOutcome cleared = session.boardCleared();
    // Clearing raises the multiplier's cap by 5, from the 5 a game starts with to 10.
    EXPECT_EQ(game().maxMultiplier, 10);
    EXPECT_EQ(game().multiplier, 5) << "max(2, 10 / 2)";
    EXPECT_EQ(game().score, 900 + RulesTuning::kBoardClearedScore);
    EXPECT_EQ(session.coverage(), 100);
    EXPECT_FLOAT_EQ(cleared.pace.lineSpeed, lineSpeed * 1.1f);
    EXPECT_FLOAT_EQ(session.pace.fillTime, fillTime * 1.035f);
    // The next board's first removal shows 100 plus its own share.
    EXPECT_EQ(fillingRemoved(900, 5, 9, 10, 50).coverage, 120);

    // A second clearing speeds up the pace already raised by the first, so the factors multiply:
    // 1.1 × 1.1 = 1.21 times the catalogue's line speed.
    session.boardCleared();
    EXPECT_FLOAT_EQ(session.pace.lineSpeed, lineSpeed * 1.1f * 1.1f);
    // The catalogue keeps the pace it was loaded with, for every later game.
    EXPECT_FLOAT_EQ(played->mLineSpeed, lineSpeed);
    EXPECT_FLOAT_EQ(played->mFillTime, fillTime);
    restart();
    EXPECT_FLOAT_EQ(session.pace.lineSpeed, lineSpeed);
    EXPECT_FLOAT_EQ(session.pace.fillTime, fillTime);
}

TEST_F(GameSessionTest, time_bonuses_by_mode_and_level)
{
    struct Case {
        GT::GAME_TYPE type;
        bool large;
        // Expected bonus in seconds for a new filling, one that replaces another, a removal and a
        // cleared board. Only hunger pays for fillings; time attack pays for the cleared board
        // alone and zen for nothing.
        int created, replaced, removed, cleared;
    };
    const Case cases[] = {
        {GT::GAME_TYPE_HUNGER, false, 5, 3, 7, 10},
        {GT::GAME_TYPE_HUNGER, true, 7, 5, 10, 15},
        {GT::GAME_TYPE_TIME_ATTACK, true, 0, 0, 0, 60},
        {GT::GAME_TYPE_ZEN, true, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + (c.large ? " large" : " small"));
        // Level 0 has the large bonuses, level 5 not.
        const int id = c.large ? 0 : 5;
        ASSERT_EQ(level(id)->mLargeTimeBonus, c.large);
        begin(id, c.type, 240.0f);
        EXPECT_EQ(session.fillingCreated(false).timeBonus, c.created);
        EXPECT_EQ(session.fillingCreated(true).timeBonus, c.replaced);
        // 9 of 1000 tiles is under one percent, so this removal neither clears the board nor comes
        // near the unlock threshold.
        EXPECT_EQ(fillingRemoved(900, 1, 9, 9, 1000).timeBonus, c.removed);
        const BoardClearedOutcome cleared = session.boardCleared();
        EXPECT_EQ(cleared.timeBonus, c.cleared);
        EXPECT_EQ(cleared.rearmLowTimeWarning, c.type == GT::GAME_TYPE_TIME_ATTACK);
        // The new filling and the replacing one both count, and the count begins again with each
        // begin().
        EXPECT_EQ(game().blocksCreated, 2) << "every mode counts its fillings";
    }
    // A bonus drops the fraction of the current second.
    EXPECT_FLOAT_EQ(GameSession::clockWithBonus(7, 12.9f), 19.0f);
}

TEST_F(GameSessionTest, time_attack_unlocks_once_above_49_and_the_last_level_unlocks_itself)
{
    begin(2, GT::GAME_TYPE_TIME_ATTACK, 240.0f);
    EXPECT_EQ(fillingRemoved(900, 1, 9, 49, 100).unlock, Unlock::NONE) << "49 is not above 49";
    EXPECT_FALSE(game().isLevelUnlocked(level(3), GT::GAME_TYPE_TIME_ATTACK));
    const FillingRemovedOutcome opened = fillingRemoved(900, 1, 9, 50, 100);
    EXPECT_EQ(opened.unlock, Unlock::NEXT_BOARD);
    EXPECT_TRUE(opened.levelResultSaved);
    EXPECT_TRUE(game().isLevelUnlocked(level(3), GT::GAME_TYPE_TIME_ATTACK));
    EXPECT_TRUE(game().isLevelUnlocked(level(2), GT::GAME_TYPE_HUNGER));
    EXPECT_TRUE(game().nextLevelUnlocked);
    EXPECT_EQ(fillingRemoved(900, 1, 9, 60, 100).unlock, Unlock::NONE) << "announced once";
    EXPECT_EQ(timeElapsed(), EndSound::STINGER);

    // Level ids run from 0, so the last is the size less one. No level follows it, so passing the
    // threshold opens zen mode for that same level.
    const int last = static_cast<int>(LevelsContainer::singleton()->mLevels.size()) - 1;
    begin(last, GT::GAME_TYPE_TIME_ATTACK, 240.0f);
    EXPECT_EQ(fillingRemoved(900, 1, 9, 60, 100).unlock, Unlock::LAST_BOARD);
    EXPECT_TRUE(game().isLevelUnlocked(level(last), GT::GAME_TYPE_ZEN));
}

TEST_F(GameSessionTest, the_end_sound_follows_the_best_score_the_unlock_and_the_coverage)
{
    struct Case {
        // The two coverages are added: 100 + 0 is one board and still loses softly, while 100 + 1
        // = 101 succeeds although 12000 is far below the stored 50000.
        int storedBest, score, clearedCoverage, boardCoverage;
        EndSound sound;
    };
    const Case cases[] = {
        {5000, 100, 0, 40, EndSound::SOFT_LOSE},
        {5000, 100, 100, 0, EndSound::SOFT_LOSE}, // exactly one board is not more than one
        {50000, 12000, 100, 1, EndSound::SUCCESS},
        {5000, 5001, 0, 10, EndSound::STINGER},
    };
    for (const Case& c : cases) {
        begin(6, GT::GAME_TYPE_HUNGER, 30.0f);
        // The stored best is made by saving it as a score. The rows share level 6, so the last
        // row's 5000 has to replace the 50000 left by the row before, or 5001 would be no new
        // best.
        game().score = c.storedBest;
        game().saveLevelScore(true);
        session.start(level(6));
        game().score = c.score;
        game().clearedCoverage = c.clearedCoverage;
        game().boardCoverage = c.boardCoverage;
        EXPECT_EQ(timeElapsed(), c.sound) << "score " << c.score << " against " << c.storedBest;
    }
}

TEST_F(GameSessionTest, a_restart_starts_the_new_best_flag_again_and_keeps_the_interrupted_game_for_the_totals)
{
    begin(1, GT::GAME_TYPE_ZEN);
    // The totals run across games, so they start from 0 here to leave only this test's two
    // stretches of play in them.
    game().overallScore = 0;
    game().overallCover = 0;
    game().overallTime = 0.0f;
    fillingRemoved(900, 1, 9, 30, 100);
    game().playTime = 20.0f;
    restart(); // saves 900 as the best: the flag is about the game that saved it
    EXPECT_FALSE(game().newHighScore);
    EXPECT_EQ(game().score, 0);
    EXPECT_EQ(game().multiplier, 1);
    EXPECT_EQ(game().maxMultiplier, 5);
    EXPECT_EQ(game().largestBlock, 9) << "the statistics run on";

    fillingRemoved(900, 1, 9, 9, 100);
    // The play time runs on through the restart: 50 seconds includes the 20 from before it, and
    // the total expected below is 50, not 70.
    game().playTime = 50.0f;
    timeElapsed();
    EXPECT_FALSE(game().newHighScore) << "900 does not beat the 900 saved before the restart";
    session.addTotals();
    // 900 from before the restart plus 900 after it; the coverage adds up the same way.
    EXPECT_EQ(game().overallScore, 1800);
    EXPECT_EQ(game().overallCover, 30 + 9);
    EXPECT_FLOAT_EQ(game().overallTime, 50.0f);
}

// Sums at the top of their types: a total stops there instead of wrapping negative (which the next
// start would read as 0, losing the player's lifetime statistics).
TEST_F(GameSessionTest, every_sum_of_a_score_or_a_total_stops_at_its_top)
{
    const std::int64_t most = GameContainer::kMaxOverallTotal;
    struct Case {
        const char* name;
        int score, clearedCoverage, boardCoverage;
        std::int64_t restartedScore, restartedCover, overallScore, overallCover;
        std::int64_t expectScore, expectCover;
    };
    // In the first row 2147483600 + 48 is one more than an int holds, so it stops at 2147483647.
    // The last row shows plain addition: 900 + 50 + 1000 = 1950 points and 100 + 20 + 10 + 30 =
    // 160 coverage.
    const Case cases[] = {
        {"coverage near the top of an int", 0, 2147483600, 48, 0, 0, 0, 0, 0, 2147483647},
        {"restarted score at the top of 64 bits", 100, 0, 0, INT64_MAX, 0, 0, 0, most, 0},
        {"totals at their top", 5, 0, 7, 0, 0, most, most, most, most},
        {"an ordinary game", 900, 100, 20, 50, 10, 1000, 30, 1950, 160},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        begin(1, GT::GAME_TYPE_ZEN);
        game().score = c.score;
        game().clearedCoverage = c.clearedCoverage;
        game().boardCoverage = c.boardCoverage;
        // Set after begin(), standing for what earlier, interrupted stretches of the game had
        // gathered.
        session.restartedScore = c.restartedScore;
        session.restartedCover = c.restartedCover;
        game().overallScore = c.overallScore;
        game().overallCover = c.overallCover;
        session.addTotals();
        EXPECT_EQ(game().overallScore, c.expectScore);
        EXPECT_EQ(game().overallCover, c.expectCover);
    }

    begin(1, GT::GAME_TYPE_ZEN);
    game().score = 2147483000;
    // 900 × 10000000 is 9000000000, beyond an int, so the points stop at the top first; adding
    // them to a score with only 647 left below the top must stop there as well.
    EXPECT_EQ(fillingRemoved(900, 10000000, 9, 9, 40).points, 2147483647);
    EXPECT_EQ(game().score, 2147483647);
    // Two below the top, so the usual raise by 5 would overflow; the cleared coverage has room for
    // 47 and is given 100.
    game().maxMultiplier = 2147483645;
    game().clearedCoverage = 2147483600;
    session.boardCleared();
    EXPECT_EQ(game().maxMultiplier, 2147483647);
    EXPECT_EQ(game().clearedCoverage, 2147483647);
    EXPECT_EQ(session.coverage(), 2147483647);
    // The clock is a float, and converting one this large to an int is undefined in C++. As a
    // float 2147483647 rounds to 2147483648, so that is the value really compared.
    EXPECT_EQ(GameSession::clockWithBonus(10, 3.4e38f), 2147483647.0f);
}

} // namespace
