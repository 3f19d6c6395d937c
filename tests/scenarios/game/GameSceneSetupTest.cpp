// The game scene's set-up, its frame update and the saving of progress.

#include "GameSceneFixture.h"

#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "filling/Filling.h"
#include "levels/LevelsContainer.h"
#include "savegame/SavedGame.h"
#include "savegame/SavedGameCodec.h"

namespace {

// Scripted play of a real game scene, checked against what it leaves in the scene's nodes, the
// board, the container, the saved record and the key-value store. A test usually starts a game
// with play or a "game" command, moves time and touches on with run, then reads the state directly
// or through the driver's dump. The container outlives each scene, so tests write scores and
// totals into it and watch how a start, a save or an exit changes them. A new start replaces the
// scene, so game() and board() have to be asked for again after it.
TEST_F(GameSceneTest, the_scene_and_its_layer_carry_their_tags_and_the_node_tree_stacks_as_built)
{
    play(2, "zen");
    eng::Scene* scene = eng::Director::shared().runningScene();
    EXPECT_EQ(scene->tag(), GameScene::GAME_SCENE_TAG);
    EXPECT_EQ(scene->childByTag(GameScene::GAME_LAYER_TAG), game());
    EXPECT_EQ(driver->dump().at("scene"), "GameScene");

    const GameScene& g = *game();
    const std::vector<eng::Node*> onLayer = {g.mBoard,        g.mBackgroundLayer, g.mScrollNode, g.mLineLayer,
                                             g.mOverlayLayer, g.mScoreBoard,      g.mPanDirs};
    std::vector<eng::Node*> layerChildren;
    // Walks the children in the layer's own order and keeps those listed above, so the comparison
    // checks their relative stacking and that none is absent, while other children such as the
    // pause menu may sit among them.
    for (eng::Node* child : g.children())
        if (std::find(onLayer.begin(), onLayer.end(), child) != onLayer.end())
            layerChildren.push_back(child);
    EXPECT_EQ(layerChildren, onLayer);
    const std::vector<eng::Node*> scrolling = {g.mBoardLayer,     g.mMarkBatch,        g.mDrawnTilesBatch,
                                               g.mBlockBatch,     g.mFilling,          g.mFingerParticlesLayer,
                                               g.mExplosionLayer, g.mRefusedTilesBatch};
    // Compared unfiltered, unlike the layer: an added, dropped or reordered child of the scroll
    // node fails here.
    EXPECT_EQ(g.mScrollNode->children(), scrolling);
    // The pause button's menu is above everything.
    EXPECT_EQ(g.children().back()->zOrder(), 1);
    // Game numbers in scripts start at 1 and the container's levels at 0, so game 2 is level(1).
    EXPECT_EQ(g.mLevel, LevelsContainer::singleton()->level(1));
}

TEST_F(GameSceneTest, a_game_starts_from_a_clean_state_with_draw_shape)
{
    // Values a fresh game cannot have, set before the start, so that the 0 and 1 below prove a
    // reset.
    container().score = 1234;
    container().multiplier = 4;
    play(2, "zen");
    EXPECT_EQ(container().score, 0);
    EXPECT_EQ(container().multiplier, 1);
    EXPECT_EQ(container().maxMultiplier, 5);
    EXPECT_FALSE(game()->mTipShowing);
    EXPECT_FALSE(game()->mProgressSaved);
    EXPECT_TRUE(shows("DRAW SHAPE"));
    EXPECT_FALSE(container().currentFigure.mRotations.empty());
}

// The first level shows its mode's tip instead of "DRAW SHAPE"; the clocks wait for a tap.
TEST_F(GameSceneTest, the_first_level_shows_the_modes_tip_until_a_tap)
{
    struct Case {
        const char* mode;
        const char* picture;
    };
    for (const Case& c : {Case{"time", resources().tutorialT}, Case{"hunger", resources().tutorialH},
                          Case{"zen", resources().tutorialZ}}) {
        SCOPED_TRACE(c.mode);
        run(std::string("game 1 ") + c.mode + "\nframes 1");
        // Taken anew for each mode, since the "game" command has just put another scene in place
        // of the last one.
        GameScene& g = *game();
        ASSERT_TRUE(g.mTipShowing);
        EXPECT_TRUE(container().isPaused);
        eng::Node* tip = g.childByTag(GameScene::PAUSE_DIM_TAG);
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->zOrder(), 10);
        EXPECT_TRUE(shows("TAP ANYWHERE TO CONTINUE"));
        EXPECT_FALSE(shows("DRAW SHAPE"));
        EXPECT_FALSE(g.mPauseButton->isVisible());

        // Two seconds pass under the tip and the time must not move, which shows that the pause
        // reaches the score board's clock.
        const float timeLeft = g.mScoreBoard->mTimeLeft;
        run("seconds 2");
        EXPECT_FLOAT_EQ(g.mScoreBoard->mTimeLeft, timeLeft);

        run("touch began 1:300,200\ntouch ended 1:300,200\nframes 1");
        EXPECT_FALSE(g.mTipShowing);
        EXPECT_FALSE(container().isPaused);
        EXPECT_EQ(g.childByTag(GameScene::PAUSE_DIM_TAG), nullptr);
        EXPECT_TRUE(shows("DRAW SHAPE"));
        // The tap did nothing else: no trace began.
        EXPECT_FALSE(g.mTracker.mFingerDown);
        EXPECT_TRUE(g.mPauseButton->isVisible());
    }
}

TEST_F(GameSceneTest, zen_counts_up_and_never_warns)
{
    play(2, "zen");
    EXPECT_EQ(driver->dump().at("scoreBoard").at("timer"), "0:00");
    run("seconds 20");
    EXPECT_EQ(driver->dump().at("scoreBoard").at("timer"), "0:20");
    EXPECT_FALSE(game()->mLowTimeWarned);
    EXPECT_FALSE(shows("15 SECONDS LEFT!"));
}

TEST_F(GameSceneTest, hunger_warns_at_15_seconds_and_again_after_bonuses_lift_the_time_above_25)
{
    play(2, "hunger");
    run("seconds 13.5"); // 16.47 s left
    EXPECT_FALSE(game()->mLowTimeWarned);
    // About 15.47 s remain now, shown as 15: the warning follows the whole seconds on display and
    // comes before the exact time falls to 15.
    run("seconds 1"); // the shown time is 15
    EXPECT_TRUE(game()->mLowTimeWarned);
    EXPECT_TRUE(shows("15 SECONDS LEFT!"));

    // 27 is above the 25 that re-arms the warning, so one frame clears the flag; 12 seconds later
    // the time is back at about 15 and the warning is given a second time.
    game()->mScoreBoard->setuptGameTimer(GameContainer::GAME_TYPE_HUNGER, 27.0f);
    run("frames 1");
    EXPECT_FALSE(game()->mLowTimeWarned);
    run("seconds 12");
    EXPECT_TRUE(game()->mLowTimeWarned);
}

TEST_F(GameSceneTest, a_board_that_fits_the_window_gets_no_scroll_tip_and_sits_at_its_centring_offset)
{
    boot(1280, 800); // TWIST fits below the score board of a tablet
    play(2, "zen");
    EXPECT_FALSE(board().mCanScrollX || board().mCanScrollY);
    EXPECT_EQ(game()->mScrollTip, nullptr);
    // With nothing to scroll, the node rests at the largest x offset and the smallest y offset.
    EXPECT_EQ(game()->mScrollNode->position(), eng::Point(board().mMaxOffsetX, board().mMinOffsetY));

    EXPECT_EQ(board().mScale, 1.0f);

    play(4, "zen"); // 21 × 15 tiles overflow below the panel by a little: drawn smaller, whole
    EXPECT_FALSE(board().mCanScrollX || board().mCanScrollY);
    EXPECT_LT(board().mScale, 1.0f);
    // Shrinking has a floor: a board is drawn smaller only down to kMinFitScale, and the far
    // larger level 13 below scrolls instead.
    EXPECT_GE(board().mScale, Board::kMinFitScale);
    EXPECT_EQ(game()->mScrollTip, nullptr);
    EXPECT_EQ(game()->mScrollNode->scale(), board().mScale);

    play(13, "zen"); // SUNFLOWER is far larger than the window
    EXPECT_TRUE(board().mCanScrollX || board().mCanScrollY);
    ASSERT_NE(game()->mScrollTip, nullptr);
    EXPECT_EQ(game()->mScrollTip->string(), "SCROLL BOARD WITH TWO FINGER GESTURE");
    // The first touch fades it out.
    run("touch began 1:5,5\ntouch ended 1:5,5\nseconds 1");
    // The second run after the touch covers the fade; by its end the scene has also dropped its
    // pointer to the label.
    EXPECT_EQ(game()->mScrollTip, nullptr);
    EXPECT_FALSE(shows("SCROLL BOARD WITH TWO FINGER GESTURE"));
}

// A board larger than the window opens with tiles wherever the window looks, not on the empty
// corner of its map; and where the player moves it is saved at once.
TEST_F(GameSceneTest, a_large_board_opens_on_its_tiles_and_a_pan_is_saved_when_it_ends)
{
    boot(1280, 720);
    play(13, "zen"); // SUNFLOWER: its map's corners are empty
    ASSERT_TRUE(board().mCanScrollX && board().mCanScrollY);
    const float F = board().mTileSize;
    const float room = 720.0f - game()->mScoreBoard->panelHeight();
    // The share of the grid's places in view that hold a tile, at an offset.
    const auto tiled = [&](float ox, float oy) {
        int shown = 0, places = 0;
        for (int x = 0; x < board().mWidth; ++x)
            for (int y = 0; y < board().mHeight; ++y) {
                // The centre of place (x, y) in window pixels. Rows count downwards while window y
                // grows upwards, hence the minus: at offset 0,0 place (2, 1) lies at 2F, 720 - F.
                const float wx = ox + x * F, wy = oy + 720.0f - y * F;
                // Half a tile of margin on each side counts only places wholly in view, and room
                // keeps out those under the score panel.
                if (wx < F / 2 || wx > 1280.0f - F / 2 || wy < F / 2 || wy > room - F / 2)
                    continue;
                ++places;
                shown += board().mTileStates[x][y] != TILE_NONE;
            }
        // No place in view gives 0 rather than a division by zero; the cast keeps the fraction, so
        // 3 tiles in 4 places give 0.75.
        return places ? static_cast<float>(shown) / places : 0.0f;
    };
    EXPECT_LT(tiled(board().mMaxOffsetX, board().mMinOffsetY), 0.5f) << "the map's corner, as it used to open";
    EXPECT_GT(tiled(board().mOffsetX, board().mOffsetY), 0.75f);
    EXPECT_EQ(game()->mScrollNode->position(), eng::Point(board().mOffsetX, board().mOffsetY));
    EXPECT_GE(board().mOffsetX, -board().mScrollExtentX);
    EXPECT_LE(board().mOffsetX, board().mMaxOffsetX);
    EXPECT_GE(board().mOffsetY, board().mMinOffsetY);
    EXPECT_LE(board().mOffsetY, board().mMaxOffsetY);

    // No save is asked for here, so the record decoded below can hold the new offsets only if the
    // end of the pan wrote it.
    run("pan -200 150\nframes 1");
    SavedGame saved;
    std::string why;
    ASSERT_TRUE(SavedGameCodec::decode(container().savedGameRecord(), saved, why)) << why;
    EXPECT_EQ(saved.offsetX, board().mOffsetX);
    EXPECT_EQ(saved.offsetY, board().mOffsetY);
}

// The end of time adds the game's totals; the exit that follows only saves the result.
TEST_F(GameSceneTest, leaving_after_the_end_of_time_adds_the_totals_once)
{
    play(2, "hunger");
    // Set after the start, so the sums below come from this game alone: 100 + 500 = 600, where a
    // second adding at the exit would give 1100.
    container().overallScore = 100;
    container().overallTime = 10.0f;
    container().score = 500;
    run("seconds 31\nframes 30"); // the summary replaces the game
    EXPECT_EQ(container().overallScore, 600);
    EXPECT_NEAR(container().overallTime, 10.0f + 30.0f, 0.1f);
    EXPECT_EQ(game(), nullptr);
    int best = 0, cover = 0;
    // Best scores are looked up by level, game length and mode; 30 is the length in seconds of
    // this hunger game.
    container().getLevelScore(LevelsContainer::singleton()->level(1), 30, GameContainer::GAME_TYPE_HUNGER, best, cover);
    EXPECT_EQ(best, 500);
    EXPECT_EQ(eng::KeyValueStore::shared().getIntegerForKey("KEY_OVERALL_SCORE", 0), 600);
}

TEST_F(GameSceneTest, a_new_game_adds_its_totals_at_its_first_save)
{
    play(2, "zen");
    container().overallScore = 0;
    container().score = 300;
    game()->saveGameProgress();
    // The repeated save must leave the total at 300, not 600.
    game()->saveGameProgress();
    EXPECT_EQ(container().overallScore, 300);
    play(2, "zen"); // the old game leaves: nothing more is added
    EXPECT_EQ(container().overallScore, 300);
    // The next game may add its own total once more: 300 + 200 = 500.
    container().score = 200;
    game()->saveGameProgress();
    EXPECT_EQ(container().overallScore, 500);
}

TEST_F(GameSceneTest, the_same_seed_and_input_give_the_same_game)
{
    // Each call starts level 3 again and draws five figures, so the second list repeats the first
    // only if the start also restarts the sequence of draws.
    auto figures = [this] {
        std::vector<std::string> seen;
        play(3, "zen");
        for (int i = 0; i < 5; ++i) {
            // A figure is recorded as the cells of its first rotation, row by row, then a bar: a
            // full 2 × 2 square gives X X X X |.
            for (const std::vector<bool>& row : container().currentFigure.mRotations.front().mGrid)
                for (bool cell : row)
                    seen.push_back(cell ? "X" : ".");
            seen.push_back("|");
            game()->setupNewFigure();
        }
        return seen;
    };
    EXPECT_EQ(figures(), figures());
}

} // namespace
