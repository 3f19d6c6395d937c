// The pause overlay, the keys that lead to it, its switches, and what the screen shows: pixel
// probes on the preview, a placed block and the overlay's dimming.

#include "GameSceneFixture.h"

#include "engine/director/Director.h"
#include "engine/gfx/GlesRenderer.h"
#include "engine/gfx/Image.h"
#include "engine/nodes/RenderTexture.h"
#include "model/BlockColors.h"

namespace {

// Plays real games through scripted touches, keys and taps, and checks what pausing does to the
// clocks, the music, the overlay, the saved switches and the drawn picture. A test starts a game,
// feeds input through run, then reads the outcome from the container, the scene's nodes, the
// driver's dump, the audio journal or a frame read back from the renderer. Sounds and journal
// calls are judged by difference, so a count has to be taken before the step that should change
// it. The scripts step frames after input to let the scene act on it before the checks.
class GameScenePauseTest : public GameSceneTest {
protected:
    // Menu item texts on stage, in drawing order.
    std::vector<std::string> itemTexts()
    {
        std::vector<std::string> texts;
        // Held in a local so that the reference from at() stays valid for the whole loop.
        const nlohmann::json state = driver->dump();
        for (const nlohmann::json& item : state.at("menuItems"))
            if (!item.at("text").get<std::string>().empty())
                texts.push_back(item.at("text").get<std::string>());
        return texts;
    }

    // Presses and lifts a finger on the pause button.
    void pressPauseButton()
    {
        // The middle of the button in its own coordinates, taken to world space and then to the
        // view coordinates that touch commands use.
        const eng::Point gl = game()->mPauseButton->convertToWorldSpace(
            eng::Point(game()->mPauseButton->contentSize().width / 2, game()->mPauseButton->contentSize().height / 2));
        const eng::Point view = eng::Director::shared().convertToUI(gl);
        const std::string at = std::to_string(view.x) + "," + std::to_string(view.y);
        // A frame runs between press and lift, so the scene gets to see them as two separate
        // events.
        run("touch began 7:" + at + "\nframes 1\ntouch ended 7:" + at + "\nframes 1");
    }

    int journalCalls(const std::string& call) const
    {
        // Counts over the journal as it stands and clears nothing; callers compare with an earlier
        // count.
        int count = 0;
        for (const eng::AudioJournalEntry& entry : eng::AudioEngine::shared().journal())
            if (entry.call == call)
                ++count;
        return count;
    }

    bool overlayShown() const
    {
        // Needs both nodes: the menu without its dimming layer, or the reverse, does not count as
        // shown.
        return game()->childByTag(GameScene::PAUSE_MENU_TAG) && game()->childByTag(GameScene::PAUSE_DIM_TAG);
    }

    // The colour drawn at a GL point of the window.
    std::vector<int> pixelAt(const eng::Point& gl)
    {
        // Each probe moves the game on by one frame, so two probes never look at the same moment.
        run("frames 1");
        driver->ensureDrawn();
        const eng::Image frame = driver->renderer()->readPixels();
        // GL counts y upwards while the image counts rows from the top: in a frame 480 high, y 100
        // is row 379. The point must lie inside the frame.
        const std::uint8_t* p = frame.pixel(static_cast<int>(gl.x), frame.height() - 1 - static_cast<int>(gl.y));
        return {p[0], p[1], p[2]};
    }
};

TEST_F(GameScenePauseTest, the_button_opens_the_overlay_with_its_six_items_and_resume_closes_it)
{
    play(2, "zen");
    const int clicks = plays(resources().soundMenuClick);
    const int musicPauses = journalCalls("pauseBackgroundMusic");
    const int effectStops = journalCalls("stopAllEffects");
    pressPauseButton();
    ASSERT_TRUE(overlayShown());
    EXPECT_TRUE(container().isPaused);
    EXPECT_EQ(game()->childByTag(GameScene::PAUSE_DIM_TAG)->zOrder(), 10);
    EXPECT_EQ(game()->childByTag(GameScene::PAUSE_MENU_TAG)->zOrder(), 11);
    EXPECT_EQ(itemTexts(),
              (std::vector<std::string>{"RESUME", "RESTART", "HOW TO PLAY", "MUSIC ON", "EFFECTS ON", "MAIN MENU"}));
    EXPECT_FALSE(game()->mPauseButton->isVisible());
    EXPECT_FALSE(game()->mPauseButton->isEnabled());
    EXPECT_EQ(journalCalls("pauseBackgroundMusic"), musicPauses + 1);
    EXPECT_EQ(journalCalls("stopAllEffects"), effectStops + 1);
    EXPECT_EQ(plays(resources().soundMenuClick), clicks + 1);

    // The clocks stand still while paused.
    const float timeLeft = game()->mScoreBoard->mTimeLeft;
    const float lineX = game()->mFilling->mLineX;
    run("seconds 2");
    EXPECT_FLOAT_EQ(game()->mScoreBoard->mTimeLeft, timeLeft);
    EXPECT_FLOAT_EQ(game()->mFilling->mLineX, lineX);

    // Kept only to compare addresses after resuming; the old node must not be read through it
    // then.
    const eng::RenderTexture* preview = game()->mScoreBoard->mPreview;
    const int resumes = journalCalls("resumeBackgroundMusic");
    run("tap RESUME\nframes 1");
    EXPECT_FALSE(overlayShown());
    EXPECT_FALSE(container().isPaused);
    EXPECT_TRUE(game()->mPauseButton->isVisible());
    EXPECT_EQ(journalCalls("resumeBackgroundMusic"), resumes + 1) << "music is on";
    EXPECT_NE(game()->mScoreBoard->mPreview, preview) << "the preview is drawn again";
    EXPECT_EQ(plays(resources().soundMenuClick), clicks + 2) << "one click to open, one to close";
    run("seconds 1");
    // In zen mTimeLeft grows, so a second of play must add to it; asking for half a second leaves
    // room for frame steps.
    EXPECT_GT(game()->mScoreBoard->mTimeLeft, timeLeft + 0.5f) << "zen counts on";
}

TEST_F(GameScenePauseTest, back_opens_but_never_closes_and_menu_toggles)
{
    play(2, "zen");
    run("key back\nframes 1");
    EXPECT_TRUE(overlayShown());
    run("key back\nframes 1");
    EXPECT_TRUE(overlayShown());
    // A second overlay stacked on the first would double the items to 12, which overlayShown alone
    // would not notice.
    EXPECT_EQ(itemTexts().size(), 6u) << "one overlay";
    run("key menu\nframes 1");
    EXPECT_FALSE(overlayShown());
    EXPECT_FALSE(container().isPaused);
    run("key menu\nframes 1");
    EXPECT_TRUE(overlayShown());
}

TEST_F(GameScenePauseTest, the_menu_key_or_return_closes_a_tip_and_the_next_touch_plays)
{
    for (const char* key : {"menu", "select"}) {
        SCOPED_TRACE(key);
        // Each key gets a new game, because the pass before has already closed its tip and placed
        // a block.
        run("game 1 zen\nframes 1");
        ASSERT_TRUE(game()->mTipShowing);
        run("key back\nframes 1");
        EXPECT_TRUE(game()->mTipShowing) << "back does nothing while paused";
        run(std::string("key ") + key + "\nframes 1");
        EXPECT_FALSE(game()->mTipShowing);
        EXPECT_FALSE(container().isPaused);
        EXPECT_FALSE(overlayShown());
        EXPECT_TRUE(shows("DRAW SHAPE"));
        requireFigure({"X", "X"});
        // Two tiles down column 3 match the one-wide, two-high figure just required; a touch
        // swallowed by the closing tip would leave tile (3, 4) unfilled.
        run(traceOf({{3, 3}, {3, 4}}));
        EXPECT_FALSE(overlayShown());
        EXPECT_EQ(board().mTileStates[3][4], TILE_BLOCK);
    }
}

TEST_F(GameScenePauseTest, resume_keeps_a_blinking_preview_blinking)
{
    play(2, "zen");
    run("seconds 43");
    ASSERT_TRUE(game()->mScoreBoard->mBlinking);
    // Resuming replaces the preview node, so the blinking has to be carried over to the new one.
    run("key back\nframes 1\ntap RESUME\nframes 1");
    EXPECT_TRUE(game()->mScoreBoard->mBlinking);
}

TEST_F(GameScenePauseTest, the_switches_change_their_text_and_are_saved)
{
    play(2, "zen");
    run("key back\nframes 1");
    const int musicStops = journalCalls("stopBackgroundMusic");
    run("tap MUSIC ON\nframes 1");
    EXPECT_FALSE(container().musicOn);
    // The default is true, so a key that was never written would fail here; only a stored false
    // passes.
    EXPECT_FALSE(eng::KeyValueStore::shared().getBoolForKey("KEY_MUSIC", true));
    EXPECT_EQ(journalCalls("stopBackgroundMusic"), musicStops + 1);
    const int musicPlays = journalCalls("playBackgroundMusic");
    // An item's text tells the present state, so the same switch is now tapped by its other name.
    run("tap MUSIC OFF\nframes 1");
    EXPECT_TRUE(container().musicOn);
    EXPECT_EQ(journalCalls("playBackgroundMusic"), musicPlays + 1) << "from its start, although paused";

    run("tap EFFECTS ON\nframes 1");
    EXPECT_FALSE(container().effectsOn);
    EXPECT_FALSE(eng::KeyValueStore::shared().getBoolForKey("KEY_EFFECTS", true));
    const std::vector<std::string> items = itemTexts();
    EXPECT_NE(std::find(items.begin(), items.end(), "EFFECTS OFF"), items.end());

    // Music off: resuming does not start it.
    run("tap MUSIC ON\nframes 1");
    // Counted after the switch went off, so only a call made by resuming could raise it.
    const int resumes = journalCalls("resumeBackgroundMusic");
    run("tap RESUME\nframes 1");
    EXPECT_EQ(journalCalls("resumeBackgroundMusic"), resumes);
    // Effects off: an invalid trace is silent.
    const int invalid = plays(resources().soundInvalidTile);
    // Effects are still off from the tap above, so this touch, which traces no figure, must add no
    // sound.
    run("touch began 1:5,5\ntouch ended 1:5,5");
    EXPECT_EQ(plays(resources().soundInvalidTile), invalid);
}

TEST_F(GameScenePauseTest, main_menu_leaves_the_game_and_saves_it_and_how_to_play_goes_over_it)
{
    play(2, "zen");
    container().score = 700;
    // With the total at 0, leaving the game would show up as 700.
    container().overallScore = 0;
    run("key back\nframes 1\ntap HOW TO PLAY\nframes 30");
    EXPECT_EQ(driver->dump().at("scene"), "MenuTutorial");
    EXPECT_TRUE(container().isPaused) << "the game under the tutorial stays paused";
    EXPECT_EQ(container().overallScore, 0) << "the game is not left";

    play(2, "zen");
    container().score = 500;
    // Zeroed after play, so whatever starting this game did to the total cannot blur the 500
    // expected below.
    container().overallScore = 0;
    run("key back\nframes 1\ntap MAIN MENU\nframes 30");
    EXPECT_EQ(driver->dump().at("scene"), "MenuMain");
    EXPECT_EQ(container().overallScore, 500) << "leaving saves the game";
}

// Pixel probes: the preview shows the figure's colour, a placed block its block's colour, and
// the overlay halves the brightness under it.
TEST_F(GameScenePauseTest, the_screen_shows_the_preview_the_block_and_the_dimming)
{
    play(2, "zen");
    run("seconds 1"); // the preview has faded in, "DRAW SHAPE" is fading
    // Somewhere around the preview a pixel shows the figure's colour.
    const ScoreBoard& panel = *game()->mScoreBoard;
    const eng::Point centre = panel.mPreview->convertToWorldSpace(eng::Point(0.0f, 0.0f));
    // In its screen shade: the dark palette colours are drawn lighter.
    const eng::RgbColor want = BlockColors::screenColor(container().currentFigureColor);
    run("frames 1");
    driver->ensureDrawn();
    // One picture serves the whole search; pixelAt would run a frame and read the screen back for
    // each probe.
    const eng::Image frame = driver->renderer()->readPixels();
    bool previewed = false;
    // A preview size of 40 gives a reach of 60, a square of 121 by 121 pixels around the node's
    // origin.
    const int reach = static_cast<int>(panel.mPreviewSize * 1.5f);
    for (int dy = -reach; dy <= reach && !previewed; ++dy)
        for (int dx = -reach; dx <= reach && !previewed; ++dx) {
            const int x = static_cast<int>(centre.x) + dx;
            const int y = frame.height() - 1 - (static_cast<int>(centre.y) + dy);
            if (x < 0 || y < 0 || x >= frame.width() || y >= frame.height())
                continue;
            const std::uint8_t* p = frame.pixel(x, y);
            // The three channel differences are summed: 20 + 20 + 19 passes, 20 + 20 + 20 does
            // not.
            previewed = std::abs(p[0] - want.r) + std::abs(p[1] - want.g) + std::abs(p[2] - want.b) < 60;
        }
    EXPECT_TRUE(previewed) << "no pixel near the preview in the figure's colour";

    requireFigure({"X", "X"});
    // Read after the figure is set and before the trace, so it belongs to the block about to be
    // placed.
    const eng::RgbColor blockColor = BlockColors::screenColor(container().currentFigureColor);
    run(traceOf({{9, 4}, {9, 5}}) + "\nseconds 1");
    const std::vector<int> block = pixelAt(inspect::RunningGame::tileCentre(*game(), 9, 5));
    const std::vector<int> empty = pixelAt(inspect::RunningGame::tileCentre(*game(), 9, 3));
    const int wantedBlock[3] = {blockColor.r, blockColor.g, blockColor.b};
    // Counts the channels where the placed tile is at least as near the wanted colour as an empty
    // tile of the same column. Wanted 200, block 180 and empty 90 counts, since 20 is less than
    // 110; ties count too.
    int closer = 0;
    for (int channel = 0; channel < 3; ++channel)
        closer += std::abs(block[channel] - wantedBlock[channel]) <= std::abs(empty[channel] - wantedBlock[channel]);
    EXPECT_GE(closer, 2) << "the block's tile is drawn in its colour";

    const eng::Point probe = inspect::RunningGame::tileCentre(*game(), 9, 2); // clear of the splash
    const std::vector<int> before = pixelAt(probe);
    run("key back\nframes 1");
    const std::vector<int> dimmed = pixelAt(probe);
    // The halving is in whole numbers: 101 before gives 50, and 47 to 53 is accepted.
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_NEAR(dimmed[channel], before[channel] / 2, 3) << "channel " << channel;
}

} // namespace
