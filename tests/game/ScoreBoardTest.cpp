/*
 * Checks the score board's layout, its two clocks, its score and coverage labels and the picture
 * of the next figure. A test sets the mode, level and time in the shared GameContainer first, then
 * calls build, which puts a board on stage and connects it to a recorder that counts the timeouts
 * it reports. Time then passes in one of two ways: through director frames, which also drive
 * actions and child labels, or through direct updates of the board in exact steps. The last two
 * tests draw the scene and read pixels back to judge the preview.
 */
#include "game/ScoreBoard.h"

#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "app/ResourcePath.h"
#include "engine/gfx/GlesRenderer.h"
#include "engine/nodes/LabelBitmap.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "figures/FiguresContainer.h"
#include "game/FigureTimeRing.h"
#include "game/IOnScoreBoardCallback.h"
#include "levels/LevelsContainer.h"
#include "levels/LevelsLoader.h"
#include "model/BlockColors.h"
#include "views/NumberTickerLabel.h"

namespace {

// Counts the board's reports, so a test can tell one report from a repeated one.
struct ClockRecorder : IOnScoreBoardCallback {
    int timeElapsed = 0;
    int figureTimeouts = 0;
    void onGameTimeElapsed() override { ++timeElapsed; }
    void onNextFigureTimeout() override { ++figureTimeouts; }
};

// A score board on stage in a scene of its own, for the first level in hunger unless a test
// says otherwise. Frames run without drawing; `screenshot` draws one.
class ScoreBoardTest : public GameNodeTest {
protected:
    // The mode, level and time have to be in place before build, because the board picks its
    // stored best score by them. Play time is zeroed because the container is a singleton and
    // keeps its value between tests.
    void SetUp() override
    {
        GameNodeTest::SetUp();
        GameContainer* game = GameContainer::singleton();
        game->currentLevel = LevelsContainer::singleton()->level(0);
        game->gameType = GameContainer::GAME_TYPE_HUNGER;
        game->gameTime = 30.0f;
        game->playTime = 0.0f;
    }

    void TearDown() override
    {
        eng::Director::shared().reset();
        // The drawing tests give the director a renderer that lives in the test body, so the
        // pointer must not stay behind for the next test.
        eng::Director::shared().setRenderer(nullptr);
        GameNodeTest::TearDown();
    }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. The board
    // joins a running scene before it is initialized, and the closing frame has zero length so
    // that the clocks still stand at 0 when the test begins.
    ScoreBoard* build()
    {
        board = ScoreBoard::scoreNode();
        EXPECT_NE(board, nullptr);
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(board);
        eng::Director::shared().runWithScene(scene);
        EXPECT_TRUE(board->initialize(nullptr, &clocks));
        eng::Director::shared().mainLoop(0.0f); // the scene goes on stage
        return board;
    }

    // Runs whole director frames, so fades, swells and rolling labels move along with the clocks,
    // and a pause is seen by all of them.
    void frames(int count, float dtSeconds = 1.0f / 60.0f)
    {
        for (int i = 0; i < count; ++i)
            eng::Director::shared().mainLoop(dtSeconds);
    }

    // Runs the board's own update in steps of 0.25 s, which add up exactly in floats.
    void advance(float seconds)
    {
        // The number of steps is rounded up: 15.5 s takes 62 steps, while a length that is no
        // multiple of 0.25 would run past its end by part of a step.
        for (float t = 0.0f; t < seconds; t += 0.25f)
            board->update(0.25f);
    }

    // Builds a figure from rows of text, top row first, where X is a set cell and a dot an empty
    // one.
    static FiguresContainer figure(std::vector<const char*> rows)
    {
        return FiguresContainer(FigureMask::fromString(rows.data(), static_cast<int>(rows.size())), 1);
    }

    // Not owned by the fixture: the scene keeps the board alive, or hold does in the test that
    // uses no scene.
    ScoreBoard* board = nullptr;
    // The board gets the address of this member, so it has to outlast the board. Tests clear the
    // counts by assigning to it, which keeps the address valid.
    ClockRecorder clocks;
};

float left(const eng::Node* node)
{
    return node->boundingBox().minX();
}

// The y axis points up, so the top edge is the largest y.
float top(const eng::Node* node)
{
    return node->boundingBox().maxY();
}

// Finds a caption by its exact text among the board's direct children, and gives null when none
// matches, which the caller has to check.
const eng::LabelBitmap* captionReading(const ScoreBoard* board, const std::string& text)
{
    for (const eng::Node* child : board->children())
        if (const auto* label = dynamic_cast<const eng::LabelBitmap*>(child))
            if (label->string() == text)
                return label;
    return nullptr;
}

TEST_F(ScoreBoardTest, lays_out_two_rows_of_five_from_the_top_left_corner)
{
    build();
    const float H = static_cast<float>(kWinHeight);
    const eng::LabelBitmap* draw = captionReading(board, "DRAW");
    const eng::LabelBitmap* cover = captionReading(board, "COVER");
    const eng::LabelBitmap* time = captionReading(board, "TIME");
    const eng::LabelBitmap* high = captionReading(board, "HIGH SCORE");
    ASSERT_TRUE(draw && cover && time && high && board->mPreview);

    EXPECT_EQ(board->mMultiplierLabel->string(), "SCORE X1");
    EXPECT_EQ(board->mScoreLabel->string(), "00000000");
    EXPECT_EQ(board->mCoverageLabel->string(), "0%");
    // The timer reads zero although the game time is 30 s: it shows a time only once
    // setuptGameTimer has been called.
    EXPECT_EQ(board->mTimerLabel->string(), "0:00");
    EXPECT_EQ(board->mBestScoreLabel->string(), "0000000");

    // Row 1 then row 2, column by column; every item left- and top-aligned in its cell.
    const std::vector<const eng::Node*> row1{draw, board->mMultiplierLabel, cover, time, high};
    const std::vector<const eng::Node*> row2{board->mPreview, board->mScoreLabel, board->mCoverageLabel,
                                             board->mTimerLabel, board->mBestScoreLabel};
    // The tallest item of row 1 decides where row 2 begins, however low the other items are.
    float rowHeight = 0.0f;
    for (const eng::Node* item : row1)
        rowHeight = std::max(rowHeight, item->contentSize().height);
    float columnLeft = 10.0f;
    for (std::size_t j = 0; j < row1.size(); ++j) {
        EXPECT_FLOAT_EQ(left(row1[j]), columnLeft) << "row 1, column " << j + 1;
        EXPECT_FLOAT_EQ(top(row1[j]), H - 10.0f) << "row 1, column " << j + 1;
        if (j > 0) { // the preview is placed by its centre, below
            EXPECT_FLOAT_EQ(left(row2[j]), columnLeft) << "row 2, column " << j + 1;
            EXPECT_FLOAT_EQ(top(row2[j]), H - 10.0f - rowHeight - 5.0f) << "row 2, column " << j + 1;
        }
        // A column is as wide as the wider of its two items, and the next one starts 20 further
        // on.
        columnLeft += std::max(row1[j]->contentSize().width, row2[j]->contentSize().width) + 20.0f;
    }

    // The preview adds no height to its row and hangs below the "DRAW" row, 3.5 tiles square.
    const float cell = static_cast<float>(eng::Sprite::create(ResourcePath::get()->nextSmall)->contentSize().width);
    EXPECT_FLOAT_EQ(board->mCellSize, cell);
    EXPECT_FLOAT_EQ(board->mPreviewSize, 3.5f * cell);
    // The picture has whole pixels, so the half tile may be cut: tiles of 15 would give 52.5 and
    // thus 52.
    EXPECT_EQ(board->mPreview->pixelWidth(), static_cast<int>(3.5f * cell));
    EXPECT_FLOAT_EQ(board->mPreview->contentSize().height, 0.0f);
    EXPECT_FLOAT_EQ(board->mPreview->position().x, 10.0f + board->mPreviewSize / 2.0f);
    EXPECT_FLOAT_EQ(board->mPreview->position().y, H - 10.0f - rowHeight - 5.0f - board->mPreviewSize / 2.0f);

    // The timer keeps the width of the widest time so the row never shifts.
    EXPECT_FLOAT_EQ(board->mTimerLabel->contentSize().width,
                    eng::LabelBitmap::create("000:00", ResourcePath::get()->fontSmall)->contentSize().width);
    // Inside the fixed width, a short time such as 0:07 starts at the same left edge as a long
    // one.
    EXPECT_EQ(board->mTimerLabel->alignment(), eng::LabelBitmap::Alignment::Left);

    // The anchor mixes two kinds of value: x is the label's left edge, while y is its position.
    // The coverage test relies on both staying put as the text grows.
    EXPECT_FLOAT_EQ(board->mCoverageAnchor.x, left(board->mCoverageLabel));
    EXPECT_FLOAT_EQ(board->mCoverageAnchor.y, board->mCoverageLabel->position().y);

    // The values are all different, so no two of these items depend on the order in which they
    // were added to decide which lies on top.
    const std::vector<std::pair<const eng::Node*, int>> zOrders{{draw, 1},
                                                                {board->mMultiplierLabel, 2},
                                                                {board->mScoreLabel, 3},
                                                                {high, 4},
                                                                {board->mBestScoreLabel, 5},
                                                                {time, 6},
                                                                {board->mTimerLabel, 7},
                                                                {cover, 8},
                                                                {board->mCoverageLabel, 9},
                                                                {board->mPreview, 10}};
    for (const auto& [node, z] : zOrders)
        EXPECT_EQ(node->zOrder(), z);
}

// Calls the layout on its own with plain nodes, without initializing the board or putting it on
// stage.
TEST_F(ScoreBoardTest, align_items_skips_empty_cells_and_counts_negative_sizes_as_zero)
{
    board = hold(ScoreBoard::scoreNode());
    ASSERT_NE(board, nullptr);
    // These nodes have no parent to keep them alive, so the fixture holds them until the test
    // ends.
    const auto node = [this](float w, float h) {
        eng::Node* made = hold(eng::Node::create());
        made->setContentSize(eng::Size(w, h));
        return made;
    };
    eng::Node* a = node(40, 10);
    eng::Node* b = node(-5, -8); // adds nothing to its row or column
    eng::Node* c = node(20, 30);
    eng::Node* d = node(10, 10);
    // a    b
    // -    c    d
    board->alignItems({a, b, nullptr, nullptr, c, d}, 2, 3, 5.0f, 20.0f, 10.0f, 10.0f);
    const float H = static_cast<float>(kWinHeight);
    // Positions are centres: the left margin of 10 plus half the width of 40, and the same from
    // the top with half the height of 10.
    EXPECT_EQ(a->position(), eng::Point(10 + 20, H - 5 - 10));
    // Column 2 starts at 10 + 40 + 20 = 70. The negative size counts as zero for the grid, yet the
    // node's own centre still moves by half of it, to 67.5.
    EXPECT_EQ(b->position(), eng::Point(10 - 2.5f + 60, H + 4 - 10));
    // Row 2 starts 10 + 10 + 5 = 25 below the top, and half the height of 30 puts the centre at H
    // - 40. The empty cell to its left still keeps the 40 that a gives that column.
    EXPECT_EQ(c->position(), eng::Point(10 + 10 + 60, H - 15 - 10 - 15));
    // Column 3 starts at 70 + 20 + 20 = 110, because c alone sets the width of column 2.
    EXPECT_EQ(d->position(), eng::Point(10 + 5 + 60 + 40, H - 5 - 10 - 15));
}

struct ClockCase {
    const char* mode;
    GameContainer::GAME_TYPE type;
    float startSec;
    float runSec;
    const char* shownAtStart;
    const char* shownAfter;
    // In zen this is the time played so far, since the same field counts up there.
    float timeLeftAfter;
    int endsReported;
    float playedAfter; // a game over plays no more
};

TEST_F(ScoreBoardTest, game_timer_counts_down_in_time_attack_and_hunger_and_up_in_zen)
{
    build();
    // Shown times drop the fraction, so 239.5 s reads 3:59 and 14.5 s reads 0:14. Minutes do not
    // turn into hours, so 3600 s reads 60:00. The 300 s run goes a full minute past the end to
    // show that the end is reported once and not on each later update.
    const ClockCase cases[] = {
        {"time attack", GameContainer::GAME_TYPE_TIME_ATTACK, 240, 0.5f, "4:00", "3:59", 239.5f, 0, 0.5f},
        {"time attack", GameContainer::GAME_TYPE_TIME_ATTACK, 240, 240, "4:00", "0:00", 0, 1, 240},
        {"time attack, long after", GameContainer::GAME_TYPE_TIME_ATTACK, 240, 300, "4:00", "0:00", 0, 1, 240},
        {"hunger", GameContainer::GAME_TYPE_HUNGER, 30, 15.5f, "0:30", "0:14", 14.5f, 0, 15.5f},
        {"hunger", GameContainer::GAME_TYPE_HUNGER, 30, 31, "0:30", "0:00", 0, 1, 30},
        {"zen", GameContainer::GAME_TYPE_ZEN, 0, 65.25f, "0:00", "1:05", 65.25f, 0, 65.25f},
        {"zen, an hour", GameContainer::GAME_TYPE_ZEN, 0, 3600, "0:00", "60:00", 3600, 0, 3600},
    };
    for (const ClockCase& c : cases) {
        // One board serves all the cases, so the counts and the play time, which would otherwise
        // add up from case to case, start afresh here.
        clocks = ClockRecorder();
        GameContainer::singleton()->playTime = 0.0f;
        board->setuptGameTimer(c.type, c.startSec);
        EXPECT_EQ(board->mTimerLabel->string(), c.shownAtStart) << c.mode;
        advance(c.runSec);
        EXPECT_EQ(board->mTimerLabel->string(), c.shownAfter) << c.mode << " after " << c.runSec << " s";
        EXPECT_FLOAT_EQ(board->mTimeLeft, c.timeLeftAfter) << c.mode;
        EXPECT_EQ(clocks.timeElapsed, c.endsReported) << c.mode << " after " << c.runSec << " s";
        EXPECT_EQ(board->mTimerRunning, c.endsReported == 0) << c.mode;
        // Play time stops with the game: the 31 s hunger run counts only 30. The tolerance allows
        // for float sums.
        EXPECT_NEAR(GameContainer::singleton()->playTime, c.playedAfter, 0.02f) << c.mode;
    }
}

TEST_F(ScoreBoardTest, a_new_timer_after_the_end_counts_again)
{
    build();
    board->setuptGameTimer(GameContainer::GAME_TYPE_HUNGER, 1.0f);
    advance(2.0f);
    ASSERT_EQ(clocks.timeElapsed, 1);
    board->setuptGameTimer(GameContainer::GAME_TYPE_HUNGER, 7.0f); // a hunger bonus after the end
    EXPECT_EQ(board->mTimerLabel->string(), "0:07");
    // Seven seconds bring the new timer exactly to zero, which is enough for the second report.
    advance(7.0f);
    EXPECT_EQ(clocks.timeElapsed, 2);
}

TEST_F(ScoreBoardTest, the_frames_advance_the_clocks_and_play_time_and_a_pause_stops_them)
{
    build();
    board->setuptGameTimer(GameContainer::GAME_TYPE_TIME_ATTACK, 240.0f);
    // A rolling score is started as well, so the pause below is checked on a child label and not
    // only on the board's clocks.
    board->mScoreLabel->rollToValue(1000, 2.0f);
    frames(60);
    EXPECT_NEAR(board->mTimeLeft, 239.0f, 1e-3);
    EXPECT_NEAR(board->mFigureTime, 1.0f, 1e-3);
    EXPECT_NEAR(GameContainer::singleton()->playTime, 1.0f, 1e-3);

    const int shownScore = board->mScoreLabel->mShownValue;
    GameContainer::singleton()->isPaused = true;
    frames(120);
    EXPECT_NEAR(board->mTimeLeft, 239.0f, 1e-3);
    EXPECT_NEAR(board->mFigureTime, 1.0f, 1e-3);
    EXPECT_NEAR(GameContainer::singleton()->playTime, 1.0f, 1e-3);
    EXPECT_EQ(board->mScoreLabel->mShownValue, shownScore);

    GameContainer::singleton()->isPaused = false;
    frames(30);
    // One second before the pause and half a second after it: none of the two paused seconds has
    // slipped in.
    EXPECT_NEAR(GameContainer::singleton()->playTime, 1.5f, 1e-3);
}

TEST_F(ScoreBoardTest, an_undrawn_figure_blinks_after_42_seconds_and_is_replaced_after_45)
{
    build();
    const FiguresContainer bar = figure({"XX"});
    // Zen has no end of its own, so the clock under test is the only one that reports.
    board->setuptGameTimer(GameContainer::GAME_TYPE_ZEN, 0.0f);
    board->updateNextFigure(bar, {255, 255, 255}, false);
    eng::Sprite* preview = board->mPreview->sprite();

    advance(42.0f);
    EXPECT_FALSE(board->mBlinking) << "not yet at exactly 42 s";
    // Both limits have to be passed, not just reached: blinking starts at 42.25 s here, and the
    // timeout comes at 45.25 s rather than at 45.
    advance(0.25f);
    EXPECT_TRUE(board->mBlinking);
    EXPECT_GT(preview->numberOfRunningActions(), 0u);
    advance(2.75f); // 45.0 s
    EXPECT_EQ(clocks.figureTimeouts, 0);
    advance(0.25f);
    EXPECT_EQ(clocks.figureTimeouts, 1);
    // The blink may stop while the picture is half faded, so full opacity has to be restored and
    // the action removed.
    EXPECT_EQ(preview->opacity(), 255);
    EXPECT_EQ(preview->numberOfRunningActions(), 0u);
    advance(0.25f);
    EXPECT_EQ(clocks.figureTimeouts, 2) << "asked again until a new figure comes";

    board->updateNextFigure(bar, {255, 255, 255}, false); // what the scene answers
    EXPECT_FLOAT_EQ(board->mFigureTime, 0.0f);
    EXPECT_FALSE(board->mBlinking);
    // Exactly 45 s on the restarted clock, so the count stays at 2. Had the old time been kept,
    // more reports would have come.
    advance(45.0f);
    EXPECT_EQ(clocks.figureTimeouts, 2);
}

TEST_F(ScoreBoardTest, a_time_bonus_restarts_the_figure_timeout_but_a_redrawn_preview_does_not)
{
    build();
    const FiguresContainer bar = figure({"XX"});
    board->setuptGameTimer(GameContainer::GAME_TYPE_HUNGER, 30.0f);
    board->updateNextFigure(bar, {255, 255, 255}, false);
    advance(20.0f);
    // The bonus sets the timer to 10 + 60 = 70 s and the figure clock back to 0. Without that
    // restart the figure would be 63 s old after the next step and would have timed out.
    board->setuptGameTimer(GameContainer::GAME_TYPE_HUNGER, board->mTimeLeft + 60.0f);
    advance(43.0f);
    EXPECT_TRUE(board->mBlinking);

    // Closing the pause overlay redraws the preview: same time, still blinking.
    board->updateNextFigure(bar, {255, 255, 255}, true);
    // The last argument, true, marks the same figure drawn again, so its age is kept. With false
    // the clock would start from 0.
    EXPECT_FLOAT_EQ(board->mFigureTime, 43.0f);
    EXPECT_TRUE(board->mBlinking);
    EXPECT_GT(board->mPreview->sprite()->numberOfRunningActions(), 0u);
    EXPECT_EQ(clocks.figureTimeouts, 0);
    // From 43 s this leads to 45.25 s, the first step beyond the limit.
    advance(2.25f);
    EXPECT_EQ(clocks.figureTimeouts, 1);
}

TEST_F(ScoreBoardTest, a_time_bonus_while_the_preview_blinks_ends_the_blinking_and_the_warning)
{
    build();
    // Long enough that the game clock cannot run out during the 85.25 s this test plays.
    board->setuptGameTimer(GameContainer::GAME_TYPE_HUNGER, 200.0f);
    board->updateNextFigure(figure({"XX"}), {255, 255, 255}, false);
    advance(43.0f);
    ASSERT_TRUE(board->mTimeRing->showsWarning());
    eng::Sprite* preview = board->mPreview->sprite();
    ASSERT_GT(preview->numberOfRunningActions(), 0u);

    board->setuptGameTimer(GameContainer::GAME_TYPE_HUNGER, board->mTimeLeft + 5.0f);
    EXPECT_FALSE(board->mTimeRing->showsWarning());
    EXPECT_EQ(preview->numberOfRunningActions(), 0u) << "the blink goes with the warning";
    EXPECT_EQ(preview->opacity(), 255);
    // The first step beyond 42 s counted from the bonus, so ring and preview warn again together.
    advance(42.25f);
    EXPECT_TRUE(board->mTimeRing->showsWarning());
    EXPECT_GT(preview->numberOfRunningActions(), 0u) << "and comes back with it";
}

TEST_F(ScoreBoardTest, the_best_score_never_shows_less_than_the_stored_one)
{
    // Stored under the first level's hunger key; time attack keeps its own.
    eng::KeyValueStore::shared().setIntegerForKey("LVL_SCORE_INDEX_100_TYPE_3_SEC_30", 5000);
    build();
    EXPECT_EQ(board->mBestScoreLabel->string(), "0005000");

    // The 150 frames that follow last 2.5 s, time enough for the roll and the swell to finish
    // before the labels are read.
    board->updateScore(1200);
    frames(150);
    EXPECT_EQ(board->mScoreLabel->string(), "00001200");
    EXPECT_EQ(board->mBestScoreLabel->string(), "0005000");
    EXPECT_FLOAT_EQ(board->mScoreLabel->scale(), 1.0f) << "the swell settles back";

    // The argument is the new total and not an addition: after 1200 the label reads 7300, not
    // 8500. This total beats the stored 5000, so the best score now follows it.
    board->updateScore(7300);
    frames(150);
    EXPECT_EQ(board->mScoreLabel->string(), "00007300");
    EXPECT_EQ(board->mBestScoreLabel->string(), "0007300");

    // No frame runs before the check, so the reset has to show zero at once instead of rolling
    // down.
    board->resetScore();
    EXPECT_EQ(board->mScoreLabel->string(), "00000000");
}

TEST_F(ScoreBoardTest, each_mode_and_time_shows_its_own_best_score)
{
    eng::KeyValueStore::shared().setIntegerForKey("LVL_SCORE_INDEX_100_TYPE_1_SEC_240", 2400);
    eng::KeyValueStore::shared().setIntegerForKey("LVL_SCORE_INDEX_100_TYPE_2_SEC_0", 900);
    struct Case {
        GameContainer::GAME_TYPE type;
        float gameTime;
        const char* best;
    };
    // The 360 s case has nothing stored and shows zeros, although the same mode has a best score
    // for 240 s.
    const Case cases[] = {{GameContainer::GAME_TYPE_TIME_ATTACK, 240, "0002400"},
                          {GameContainer::GAME_TYPE_TIME_ATTACK, 360, "0000000"},
                          {GameContainer::GAME_TYPE_ZEN, 0, "0000900"}};
    for (const Case& c : cases) {
        GameContainer::singleton()->gameType = c.type;
        GameContainer::singleton()->gameTime = c.gameTime;
        // The stored score is looked up when a board is initialized, so every case needs a new
        // board. The reset at the end of the loop takes the old scene off stage first.
        build();
        EXPECT_EQ(board->mBestScoreLabel->string(), c.best) << "type " << c.type << ", " << c.gameTime << " s";
        eng::Director::shared().reset();
    }
}

TEST_F(ScoreBoardTest, the_coverage_grows_to_the_right_of_its_left_edge)
{
    build();
    const float anchorX = board->mCoverageAnchor.x;
    board->updateCoverage(57);
    frames(70);
    EXPECT_EQ(board->mCoverageLabel->string(), "57%");
    // The label is placed by its centre, so the wider "57%" has to move right by half of the added
    // width. Left where it was, it would spread to both sides.
    EXPECT_NEAR(left(board->mCoverageLabel), anchorX, 0.01);
    EXPECT_FLOAT_EQ(board->mCoverageLabel->position().y, board->mCoverageAnchor.y);
    EXPECT_FLOAT_EQ(board->mCoverageLabel->scale(), 1.0f);
    board->updateMultiplier(4);
    EXPECT_EQ(board->mMultiplierLabel->string(), "SCORE X4");
    // As with the score, no frame runs before the check, so the zero has to appear at once.
    board->resetCoverage();
    EXPECT_EQ(board->mCoverageLabel->string(), "0%");
}

// The preview on screen: a figure of 2 rows and 3 columns sits in the top-left corner of the
// 3.5-tile square, one small tile per set cell, in the figure's colour.
TEST_F(ScoreBoardTest, the_preview_shows_the_figure_from_the_top_left_corner_of_its_picture)
{
    eng::GlesRenderer renderer(kWinWidth, kWinHeight);
    eng::Director::shared().setRenderer(&renderer); // render textures draw through it
    build();
    const FiguresContainer hook = figure({"XXX", "X.."});
    board->updateNextFigure(hook, {255, 50, 50}, false);
    frames(40); // the fade-in ends

    // Draws the running scene once. The probes below read what this leaves behind, so it has to be
    // called again after every change.
    const auto screenshot = [&] {
        renderer.beginFrame();
        eng::Director::shared().runningScene()->visit(renderer, eng::AffineTransform::identity());
        renderer.endFrame();
    };
    // Turns a cell into the window point at its centre. Rows count down from the top edge of the
    // square while y points up, so cell 2,0 lies 2.5 tiles to the right of the top-left corner and
    // half a tile below it.
    const auto inked = [&](float cellColumn, float cellRow) {
        const float cell = board->mCellSize;
        const float x = board->mPreview->position().x - board->mPreviewSize / 2.0f + (cellColumn + 0.5f) * cell;
        const float y = board->mPreview->position().y + board->mPreviewSize / 2.0f - (cellRow + 0.5f) * cell;
        return renderer.probePixel(static_cast<int>(x), static_cast<int>(y));
    };
    // The limits are wide so that a tile's shading does not fail the test, only a wrong colour or
    // a missing tile.
    const auto isRed = [](eng::RgbaColor c) { return c.r > 150 && c.g < 60 && c.b < 60; };
    // An empty cell shows the panel's dark backing.
    const auto isBlack = [](eng::RgbaColor c) { return c.r < 40 && c.g < 40 && c.b < 40; };

    for (bool redrawn : {false, true}) {
        if (redrawn)
            board->updateNextFigure(hook, {255, 50, 50}, true); // after the pause overlay
        // In the second round no frames run between redraw and picture, so a redrawn preview has
        // to be visible at once, without a fade-in.
        screenshot();
        const char* when = redrawn ? "redrawn" : "new figure";
        for (auto [column, row] : {std::pair{0, 0}, {1, 0}, {2, 0}, {0, 1}})
            EXPECT_TRUE(isRed(inked(column, row))) << when << ": cell " << column << "," << row;
        // The first two are holes inside the figure's own box, while the others lie outside it.
        for (auto [column, row] : {std::pair{1, 1}, {2, 1}, {3, 0}, {0, 2}, {3, 3}})
            EXPECT_TRUE(isBlack(inked(column, row))) << when << ": cell " << column << "," << row;
    }

    // A new figure replaces the whole picture, in its own colour.
    board->updateNextFigure(figure({"X", "X"}), {20, 20, 230}, false);
    frames(40);
    screenshot();
    // A blue too dark for the board is drawn in its lighter shade.
    const eng::RgbColor shade = BlockColors::screenColor({20, 20, 230});
    const eng::RgbaColor blue = inked(0, 1);
    EXPECT_TRUE(std::abs(blue.r - shade.r) < 30 && std::abs(blue.b - shade.b) < 30 && blue.b > blue.r + 60)
        << "cell 0,1 is " << int(blue.r) << "," << int(blue.g) << "," << int(blue.b);
    // This cell was red in the previous figure, so it shows that the old picture was wiped and not
    // just drawn over.
    EXPECT_TRUE(isBlack(inked(1, 0)));
}

// Each previewed tile shows the figure's colour (in its shade for the dark board) at its centre, straight on the
// panel's dark backing (the contrast itself is measured on real screenshots in the readability scenarios).
TEST_F(ScoreBoardTest, every_palette_colour_stands_out_in_the_preview)
{
    eng::GlesRenderer renderer(kWinWidth, kWinHeight);
    eng::Director::shared().setRenderer(&renderer);
    build();
    // Weighs the channels by how bright they look, with the Rec. 709 factors. Blue counts least: a
    // full 255 of it gives only about 18.
    const auto luma = [](eng::RgbaColor c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    const auto probe = [&](float cellColumn, float cellRow, float along) {
        const float cell = board->mCellSize;
        const float x = board->mPreview->position().x - board->mPreviewSize / 2.0f + (cellColumn + along) * cell;
        const float y = board->mPreview->position().y + board->mPreviewSize / 2.0f - (cellRow + 0.5f) * cell;
        return renderer.probePixel(static_cast<int>(x), static_cast<int>(y));
    };
    for (const eng::RgbColor& colour : BlockColors::singleton()->mPalette) {
        board->updateNextFigure(figure({"X"}), colour, false);
        // The fade-in has to end first, or the centre would be measured in a half-faded colour.
        frames(40);
        renderer.beginFrame();
        eng::Director::shared().runningScene()->visit(renderer, eng::AffineTransform::identity());
        renderer.endFrame();
        const eng::RgbaColor centre = probe(0, 0, 0.5f);
        // A figure of one tile leaves this cell empty, so it gives the backing to compare with in
        // the same picture.
        const eng::RgbaColor around = probe(2, 2, 0.5f);
        const std::string name =
            std::to_string(colour.r) + "," + std::to_string(colour.g) + "," + std::to_string(colour.b);
        const eng::RgbColor shade = BlockColors::screenColor(colour);
        EXPECT_NEAR(centre.r, shade.r, 40) << name;
        EXPECT_NEAR(centre.g, shade.g, 40) << name;
        EXPECT_NEAR(centre.b, shade.b, 40) << name;
        // Matching the shade is not enough, because the shade itself could be too dark. Pure blue,
        // at about 18, would fail here even on plain black.
        EXPECT_GT(luma(centre), luma(around) + 60.0f) << name;
    }
}

} // namespace
