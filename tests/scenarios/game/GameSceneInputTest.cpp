// Tracing figures with one finger, panning with two, and what a lift makes of a trace.

#include "GameSceneFixture.h"

#include "engine/director/Director.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatch.h"
#include "game/FigureTimeRing.h"
#include "model/TileBlock.h"

namespace {

using Tiles = std::vector<std::pair<int, int>>;

// An L of three rows and its mirror image, each as tiles (column, row) from the top-left of the
// figure's box.
const std::vector<std::string> kL = {"X.", "X.", "XX"};
// No quarter turn of kL yields these tiles, which makes them a shape of the right size that still
// has to be rejected.
const Tiles kMirroredL = {{1, 0}, {1, 1}, {0, 2}, {1, 2}};

// Shifts tiles from the figure's box to a place on the board and leaves the input as it was. With
// dx 3 and dy 2, tile (1,2) becomes (4,4).
Tiles moved(const Tiles& tiles, int dx, int dy)
{
    Tiles out;
    for (const auto& tile : tiles)
        out.push_back({tile.first + dx, tile.second + dy});
    return out;
}

class GameSceneInputTest : public GameSceneTest {
protected:
    // One touch event of finger 1 on the centre of a tile.
    std::string touchOn(const char* phase, int column, int row)
    {
        const eng::Point view =
            eng::Director::shared().convertToUI(inspect::RunningGame::tileCentre(*game(), column, row));
        return std::string("touch ") + phase + " 1:" + std::to_string(view.x) + "," + std::to_string(view.y) + "\n";
    }

    // One sprite stands for each traced tile, so 0 means that no trace is left.
    std::size_t tracedSprites() const { return game()->mDrawnTilesBatch->childrenCount(); }
    // Tiles index the state array directly, column first, so callers must pass only tiles that lie
    // on the board.
    bool allFree(const Tiles& tiles) const
    {
        for (const auto& tile : tiles)
            if (board().mTileStates[tile.first][tile.second] != TILE_FREE)
                return false;
        return true;
    }
};

// Each quarter turn of the figure is accepted when the finger lifts, and becomes one block of
// the figure's colour.
TEST_F(GameSceneInputTest, every_rotation_is_accepted_on_lift_as_one_block_of_the_figures_colour)
{
    // Each entry turns the one before it clockwise within its box. The L's top tile (0,0) goes to
    // (2,0) in the second entry, to (1,2) in the third and to (0,1) in the fourth.
    const std::vector<Tiles> rotations = {{{0, 0}, {0, 1}, {0, 2}, {1, 2}},
                                          {{0, 0}, {1, 0}, {2, 0}, {0, 1}},
                                          {{0, 0}, {1, 0}, {1, 1}, {1, 2}},
                                          {{2, 0}, {0, 1}, {1, 1}, {2, 1}}};
    for (std::size_t turn = 0; turn < rotations.size(); ++turn) {
        SCOPED_TRACE("quarter turns: " + std::to_string(turn));
        // A new game for each turn gives an empty board, so the same area can be used again and
        // figuresDrawn is 1 each time.
        play(2, "zen");
        requireFigure(kL);
        // requireFigure replaces the shape but not this colour, so it is read here, before the
        // lift, as the colour the block has to take.
        const eng::RgbColor color = container().currentFigureColor;
        const int accepted = plays(resources().soundFigureAccepted);
        const Tiles tiles = moved(rotations[turn], 3, 2);

        // The finger jumps between the listed tiles, in the second turn from (2,0) to (0,1) of the
        // box. The sprite count below shows that just the tiles it lands on are traced.
        std::string script = touchOn("began", tiles[0].first, tiles[0].second);
        for (std::size_t i = 1; i < tiles.size(); ++i)
            script += touchOn("moved", tiles[i].first, tiles[i].second);
        run(script);
        EXPECT_TRUE(allFree(tiles)) << "nothing is placed before the lift";
        EXPECT_EQ(tracedSprites(), tiles.size());

        run(touchOn("ended", tiles.back().first, tiles.back().second) + "frames 1");
        // Tiles of one block share one object, so comparing the pointers of the other tiles with
        // this one proves a single block rather than four neighbours.
        const my_shared_ptr<TileBlock>& block = board().mBlocks[tiles[0].first][tiles[0].second];
        ASSERT_TRUE(block);
        for (const auto& tile : tiles) {
            EXPECT_EQ(board().mTileStates[tile.first][tile.second], TILE_BLOCK);
            EXPECT_EQ(board().mBlocks[tile.first][tile.second].get(), block.get());
        }
        EXPECT_EQ(block->mBaseColor, color);
        EXPECT_EQ(tracedSprites(), 0u);
        EXPECT_EQ(container().figuresDrawn, 1);
        EXPECT_EQ(plays(resources().soundFigureAccepted), accepted + 1);
        EXPECT_FALSE(game()->mTracker.mFingerDown);
    }
}

TEST_F(GameSceneInputTest, rejected_traces_leave_the_board_as_it_was_and_sound_the_invalid_tile)
{
    play(2, "zen");
    requireFigure(kL);
    // Covers (1,2), (1,3), (1,4) and (2,4). The second case below ends on (1,2).
    run(traceOf(moved({{0, 0}, {0, 1}, {0, 2}, {1, 2}}, 1, 2))); // a block to trace onto
    ASSERT_EQ(board().mTileStates[1][2], TILE_BLOCK);

    struct Case {
        const char* what;
        Tiles tiles;
    };
    // Each case breaks a different rule. The fourth, for example, is four tiles wide, while the
    // L's box is at most three tiles long whichever way it is turned.
    const std::vector<Case> cases = {
        {"the mirror image", moved(kMirroredL, 5, 2)},
        {"onto a block", {{3, 2}, {2, 2}, {1, 2}}},
        {"off the board", {{10, 3}, {11, 3}, {12, 3}}},
        {"no longer in the figure's box", {{4, 5}, {5, 5}, {6, 5}, {7, 5}}},
        {"a tile where the map has none", {{2, 5}, {2, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        requireFigure(kL);
        // Effects are counted since boot, so each case compares with the count just before its own
        // trace.
        const int invalid = plays(resources().soundInvalidTile);
        const int drawn = container().figuresDrawn;
        run(traceOf(c.tiles));
        EXPECT_EQ(plays(resources().soundInvalidTile), invalid + 1);
        EXPECT_EQ(container().figuresDrawn, drawn);
        EXPECT_EQ(tracedSprites(), 0u);
        for (const auto& tile : c.tiles) {
            // Tiles beyond the edges have no state to read, and (1,2) holds the block placed at
            // the start, so both are left out.
            if (tile.first >= 0 && tile.first < board().mWidth && tile.second >= 0 && tile.second < board().mHeight &&
                !(tile.first == 1 && tile.second == 2)) {
                // Asks for "not a block" rather than "free", because the last case includes a tile
                // the map does not have.
                EXPECT_NE(board().mTileStates[tile.first][tile.second], TILE_BLOCK);
            }
        }
    }
}

TEST_F(GameSceneInputTest, a_trace_onto_a_block_is_dropped_at_once_and_the_rest_of_the_touch_draws_nothing)
{
    play(2, "zen");
    requireFigure({"X", "X"});
    run(traceOf({{4, 2}, {4, 3}}));
    ASSERT_EQ(board().mTileStates[4][2], TILE_BLOCK);

    requireFigure(kL);
    // The second event lands on the block at (4,2) and ends the trace while the finger is still on
    // the screen.
    run(touchOn("began", 3, 2) + touchOn("moved", 4, 2));
    EXPECT_EQ(tracedSprites(), 0u);
    EXPECT_FALSE(game()->mTracker.mFingerDown);
    // (5,2) is free and could be traced, but the tracker no longer counts the finger as down, so a
    // move alone must not start a new trace.
    run(touchOn("moved", 5, 2) + touchOn("ended", 5, 2));
    EXPECT_EQ(tracedSprites(), 0u);
    EXPECT_EQ(board().mTileStates[5][2], TILE_FREE);
}

TEST_F(GameSceneInputTest, a_two_stroke_figure_continues_after_one_partial_lift_and_is_rejected_after_two)
{
    // A first stroke over two corners of the square fills its box partly: a partial match.
    const std::vector<std::string> square = {"XX", "XX"};
    play(2, "zen");

    requireFigure(square, 2);
    // The two opposite corners fill 2 of the 4 tiles in a 2 by 2 box. With two strokes allowed,
    // the lift keeps them and waits for the rest.
    run(traceOf({{3, 2}, {4, 3}}));
    EXPECT_EQ(tracedSprites(), 2u) << "the first stroke stays traced";
    run(traceOf({{4, 2}, {3, 3}}));
    EXPECT_EQ(board().mTileStates[3][3], TILE_BLOCK);
    EXPECT_EQ(board().mBlocks[3][3].get(), board().mBlocks[3][2].get());
    EXPECT_EQ(container().figuresDrawn, 1);

    requireFigure(square, 2);
    const int invalid = plays(resources().soundInvalidTile);
    run(traceOf({{6, 2}, {7, 3}}));
    // The second lift leaves 3 of 4 tiles filled and no stroke to spare, so the whole trace goes,
    // the first stroke included.
    run(traceOf({{7, 2}}));
    EXPECT_EQ(plays(resources().soundInvalidTile), invalid + 1);
    EXPECT_EQ(tracedSprites(), 0u);
    EXPECT_EQ(board().mTileStates[6][2], TILE_FREE);

    // The lift of a rejected trace does not use up a stroke of the next one.
    requireFigure(square, 2);
    // Three tiles in a column cannot fit the square's box, so this trace is rejected. If its lift
    // were counted, the partial stroke after it would already be the second and would be rejected
    // too.
    run(traceOf({{6, 2}, {6, 1}, {6, 0}}));
    run(traceOf({{6, 4}, {7, 5}}));
    run(traceOf({{7, 4}, {6, 5}}));
    EXPECT_EQ(board().mTileStates[6][5], TILE_BLOCK);
}

TEST_F(GameSceneInputTest, trace_says_why_it_cannot_run)
{
    struct Case {
        const char* script;
        const char* message;
    };
    // The last case leaves the game and runs only two frames, so the trace arrives while the
    // scenes are still changing.
    const Case cases[] = {
        {"trace 1,2", "trace needs a game on screen"},
        {"game 2 zen\ntrace", "trace wants at least one tile"},
        {"game 2 zen\ntrace 1;2", "'1;2' is not a tile"},
        {"game 2 zen\nkey back\ntap MAIN MENU\nframes 2\ntrace 1,2", "a scene change is fading"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Booting again keeps the game of one case from being on screen in the next; the first
        // case depends on having none.
        boot(800, 480);
        // Calls the driver directly because the fixture's run would fail the test on the very
        // error that is wanted here.
        const driver::RunResult result = driver->run(std::string(c.script) + "\n");
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.message.find(c.message), std::string::npos) << result.message;
    }
}

// The back key on the main menu quits; a game asked for in that frame, or after, cannot show.
TEST_F(GameSceneInputTest, a_game_asked_for_after_a_quit_is_refused_not_lost)
{
    for (const char* quit : {"key back", "background\nkey back\nforeground", "key back\nframes 1"}) {
        SCOPED_TRACE(quit);
        boot(800, 480);
        const driver::RunResult result = driver->run(std::string("frames 200\n") + quit + "\ngame 1 zen\n");
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.exitCode(), 2);
        EXPECT_NE(result.message.find("the app has quit"), std::string::npos) << result.message;
    }
    // A fade in progress only delays the game.
    boot(800, 480);
    const driver::RunResult faded = driver->run("frames 200\ntap ZEN MODE\ngame 1 zen\nframes 60\n");
    EXPECT_TRUE(faded.ok) << faded.message;
    EXPECT_NE(game(), nullptr);
}

TEST_F(GameSceneInputTest, lifting_with_nothing_traced_does_nothing)
{
    play(2, "zen");
    const int invalid = plays(resources().soundInvalidTile);
    const int accepted = plays(resources().soundFigureAccepted);
    run("touch began 1:5,5\ntouch ended 1:5,5"); // off the board: rejected on touch
    run("touch began 1:5,5\ntouch ended 1:5,5");
    // Two touches make two sounds, one for each touch down. The lifts add none, and the stroke
    // count stays at 0.
    EXPECT_EQ(plays(resources().soundInvalidTile), invalid + 2);
    EXPECT_EQ(plays(resources().soundFigureAccepted), accepted);
    EXPECT_EQ(game()->mTracker.mStrokes, 0);
}

TEST_F(GameSceneInputTest, a_second_finger_drops_the_trace_silently_and_pans_the_board)
{
    play(4, "zen"); // larger than the window
    // Checked first because the pan below can only move a board that is allowed to scroll
    // sideways.
    ASSERT_TRUE(board().mCanScrollX);
    requireFigure(kL);
    const eng::Point start = game()->mScrollNode->position();
    const int invalid = plays(resources().soundInvalidTile);
    run(touchOn("began", 3, 3) + touchOn("moved", 3, 4));
    EXPECT_EQ(tracedSprites(), 2u);

    // Over the last two moves finger 1 goes from 400 to 200 and finger 2 from 500 to 300, so both
    // travel 200 to the left.
    run("touch began 2:500,300\n"
        "touch moved 1:400,300 2:500,300\n"
        "touch moved 1:300,300 2:400,300\n"
        "touch moved 1:200,300 2:300,300\n");
    EXPECT_TRUE(game()->mIsPanning);
    EXPECT_EQ(tracedSprites(), 0u);
    EXPECT_FALSE(game()->mTracker.mFingerDown);
    EXPECT_EQ(plays(resources().soundInvalidTile), invalid);
    // The fingers went 200 to the left; the board follows them.
    EXPECT_FLOAT_EQ(game()->mScrollNode->position().x, start.x - 200.0f);
    // The node and the board each hold the offset, and the two must stay equal for touches to find
    // the right tiles.
    EXPECT_EQ(game()->mScrollNode->position().x, board().mOffsetX);

    // Lifting the two fingers ends the pan only: it neither counts as a stroke nor sounds like a
    // rejected trace.
    run("touch ended 1:200,300 2:300,300\nframes 1");
    EXPECT_FALSE(game()->mIsPanning);
    EXPECT_EQ(game()->mTracker.mStrokes, 0);
    EXPECT_EQ(plays(resources().soundInvalidTile), invalid);

    // A traced tile lies where it is drawn, whatever the offset.
    run(traceOf({{8, 3}, {8, 4}, {8, 5}, {9, 5}}));
    EXPECT_EQ(board().mTileStates[9][5], TILE_BLOCK);
}

TEST_F(GameSceneInputTest, a_cancelled_trace_places_nothing_says_nothing_and_the_next_one_works)
{
    play(2, "zen");
    requireFigure(kL);
    const int invalid = plays(resources().soundInvalidTile);
    const int accepted = plays(resources().soundFigureAccepted);
    run(touchOn("began", 3, 2) + touchOn("moved", 3, 3) + touchOn("moved", 3, 4));
    ASSERT_EQ(tracedSprites(), 3u);
    run(touchOn("cancelled", 3, 4) + "frames 1");
    EXPECT_EQ(tracedSprites(), 0u) << "the traced tiles stay lit";
    EXPECT_FALSE(game()->mTracker.mFingerDown);
    EXPECT_EQ(game()->mTracker.mStrokes, 0);
    EXPECT_TRUE(allFree({{3, 2}, {3, 3}, {3, 4}}));
    EXPECT_EQ(container().figuresDrawn, 0);
    EXPECT_EQ(plays(resources().soundInvalidTile), invalid);
    EXPECT_EQ(plays(resources().soundFigureAccepted), accepted);

    run(traceOf({{3, 2}, {3, 3}, {3, 4}, {4, 4}}));
    EXPECT_EQ(container().figuresDrawn, 1) << "the next trace is a trace like any other";
}

TEST_F(GameSceneInputTest, a_cancelled_pan_ends_and_the_next_pan_starts_from_its_own_fingers)
{
    play(4, "zen"); // larger than the window
    ASSERT_TRUE(board().mCanScrollX);
    run("touch began 1:500,300 2:600,300\ntouch moved 1:450,300 2:550,300\n"
        "touch cancelled 1:450,300 2:550,300\nframes 1");
    EXPECT_FALSE(game()->mIsPanning);
    const eng::Point before = game()->mScrollNode->position();

    // Two fingers far from where the cancelled pan stopped: the board moves by their own way only.
    run("touch began 3:100,100 4:200,100\ntouch moved 3:100,110 4:200,110\ntouch moved 3:80,110 4:180,110\n"
        "touch ended 3:80,110 4:180,110\nframes 1");
    EXPECT_FLOAT_EQ(game()->mScrollNode->position().x, before.x - 20.0f) << "the pan jumped";
}

TEST_F(GameSceneInputTest, a_board_that_fits_the_window_does_not_move_under_a_pan)
{
    play(2, "zen");
    const eng::Point start = game()->mScrollNode->position();
    run("pan -150 60");
    EXPECT_EQ(game()->mScrollNode->position(), start);
}

TEST_F(GameSceneInputTest, touches_while_paused_are_ignored)
{
    play(2, "zen");
    requireFigure({"X", "X"});
    // The back key opens the pause overlay. The trace that follows matches the required figure, so
    // only the pause can keep it off the board.
    run("key back\nframes 1");
    run(traceOf({{3, 2}, {3, 3}}));
    EXPECT_EQ(board().mTileStates[3][2], TILE_FREE);
    EXPECT_EQ(tracedSprites(), 0u);
}

TEST_F(GameSceneInputTest, the_figure_timeout_resets_the_multiplier_and_draws_a_new_preview)
{
    play(2, "zen");
    container().multiplier = 4;
    run("seconds 42.5");
    EXPECT_TRUE(game()->mScoreBoard->mBlinking);
    EXPECT_EQ(container().multiplier, 4);
    run("seconds 3");
    EXPECT_EQ(container().multiplier, 1);
    EXPECT_EQ(driver->dump().at("scoreBoard").at("multiplier"), "SCORE X1");
    EXPECT_FALSE(game()->mScoreBoard->mBlinking);
    EXPECT_LT(game()->mScoreBoard->mFigureTime, 1.0f);
    // Nobody was tracing, so there is nothing to warn about.
    EXPECT_FALSE(shows("NEW SHAPE"));
}

// The rule stands (the trace goes on against the new figure), but the player is told: the
// preview swells and "NEW SHAPE" shows, once.
TEST_F(GameSceneInputTest, a_figure_change_under_an_open_trace_keeps_the_trace_and_says_so)
{
    play(2, "zen");
    requireFigure({"X", "X", "X"});
    container().multiplier = 3;
    run(touchOn("began", 3, 2) + touchOn("moved", 3, 3));
    ASSERT_EQ(tracedSprites(), 2u);
    run("seconds 45.2");
    EXPECT_EQ(container().multiplier, 1);
    EXPECT_TRUE(game()->mTracker.mFingerDown);
    EXPECT_EQ(tracedSprites(), 2u);
    const std::vector<std::string> texts = labelTexts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "NEW SHAPE"), 1);
    EXPECT_GT(game()->mScoreBoard->mPreview->sprite()->scale(), 1.0f) << "the preview swells";
    // The trace is judged against the figure on show now.
    requireFigure({"X", "X", "X"});
    run(touchOn("moved", 3, 4) + touchOn("ended", 3, 4));
    EXPECT_EQ(board().mTileStates[3][3], TILE_BLOCK);
}

// Each figure change under one long trace says "NEW SHAPE" for the figure it brings; a change
// that draws the same shape again (the level's draw may repeat itself) says nothing, since the
// trace is judged against the same shape as before.
TEST_F(GameSceneInputTest, a_long_trace_is_told_of_each_new_shape_and_not_of_the_same_one_again)
{
    play(2, "zen");
    // The game's own draws from now on come from one figure of the test's choosing.
    const auto onlyFigure = [this](const std::vector<std::string>& rows) {
        game()->mPlay->setup.figures = {
            FiguresContainer(FigureMask::fromString(rows.data(), static_cast<int>(rows.size())), 1)};
    };
    const auto newShapes = [this] {
        const std::vector<std::string> texts = labelTexts();
        return std::count(texts.begin(), texts.end(), "NEW SHAPE");
    };
    requireFigure({"X", "X", "X"});
    run(touchOn("began", 3, 2) + touchOn("moved", 3, 3));
    struct Change {
        const char* name;
        std::vector<std::string> next;
        bool told;
    };
    const Change changes[] = {
        {"another shape", {"XX", "X."}, true},
        {"another shape again, in the same trace", {"XX"}, true},
        {"the same shape drawn again", {"XX"}, false},
        {"the same shape turned", {"X", "X"}, false},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        onlyFigure(change.next);
        run("seconds " + std::to_string(45.2f - game()->mScoreBoard->mFigureTime));
        ASSERT_TRUE(game()->mTracker.mFingerDown);
        EXPECT_EQ(newShapes(), change.told ? 1 : 0);
        run("seconds 8"); // the message has gone
        ASSERT_EQ(newShapes(), 0);
    }
}

// The preview's ring shows the figure's time left: full for a new figure, emptying with the
// seconds, in the warning colour once the preview blinks, full again for the next figure; a
// pause holds it.
TEST_F(GameSceneInputTest, the_figure_ring_empties_with_the_figures_time_and_warns_before_the_change)
{
    play(2, "zen");
    const FigureTimeRing* ring = game()->mScoreBoard->mTimeRing;
    ASSERT_NE(ring, nullptr);
    const int full = FigureTimeRing::kSteps;
    ASSERT_EQ(full, 90); // two steps a second of the 45
    struct Stage {
        float seconds; // run before looking
        int steps;
        bool warning;
    };
    const Stage stages[] = {
        {0.0f, 90, false}, {15.0f, 60, false}, {26.0f, 8, false}, {1.5f, 5, true}, {3.0f, 89, false},
    };
    for (const Stage& stage : stages) {
        SCOPED_TRACE(stage.seconds);
        run("seconds " + std::to_string(stage.seconds));
        EXPECT_NEAR(ring->shownSteps(), stage.steps, 1);
        EXPECT_EQ(ring->showsWarning(), stage.warning);
    }
    run("seconds 10\nkey back\nseconds 5");
    const int paused = ring->shownSteps();
    EXPECT_LT(paused, full);
    run("seconds 5");
    EXPECT_EQ(ring->shownSteps(), paused);
}

} // namespace
