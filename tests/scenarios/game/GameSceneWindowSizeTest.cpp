// A game whose window changes size under it: phones turned, windows resized, a foldable opened,
// another resource set. The game goes on as it was (board, score, clocks, the trace in progress),
// laid out for the new window; upright, it waits under its overlay and says to turn the device.

#include "GameSceneFixture.h"

#include <optional>

#include "engine/director/Director.h"
#include "engine/nodes/LayerColor.h"
#include "inspect/StageInspector.h"

namespace {

struct WindowSize {
    const char* name;
    int width;
    int height;
    float diagonal; // 0: the one before
    int tileSize; // of the resource set the size asks for
};

// From the 800×480 phone the fixture boots, through every kind of change.
const WindowSize kWalk[] = {
    {"wider, same set", 854, 480, 0.0f, 60},     {"turned upright", 480, 854, 0.0f, 60},
    {"turned back", 854, 480, 0.0f, 60},         {"a 20:9 phone", 2400, 1080, 6.7f, 60},
    {"a 19.5:9 phone", 2340, 1080, 6.4f, 90},    {"its split screen", 1170, 1080, 0.0f, 60},
    {"a foldable opened", 2208, 1768, 7.6f, 60}, {"back to the phone", 800, 480, 4.0f, 60},
};

class GameSceneWindowSizeTest : public GameSceneTest {
protected:
    std::string resize(const WindowSize& size)
    {
        std::string line = "window " + std::to_string(size.width) + "x" + std::to_string(size.height);
        if (size.diagonal > 0)
            line += " " + std::to_string(size.diagonal);
        return line + "\n";
    }
    bool allFree(const std::vector<std::pair<int, int>>& cells) const
    {
        for (const auto& cell : cells)
            if (board().mTileStates[cell.first][cell.second] != TILE_FREE)
                return false;
        return true;
    }
    // The tiles of the figure the level asks for, its box's top-left at (column, row): a record
    // (and so a size change) holds only blocks of the level's own figures.
    std::vector<std::pair<int, int>> currentFigureAt(int column, int row)
    {
        std::vector<std::pair<int, int>> cells;
        const nlohmann::json state = driver->dump();
        const nlohmann::json& rows = state.at("container").at("currentFigure").at("rows");
        for (std::size_t y = 0; y < rows.size(); ++y) {
            const std::string line = rows[y].get<std::string>();
            for (std::size_t x = 0; x < line.size(); ++x)
                if (line[x] == 'X')
                    cells.push_back({column + static_cast<int>(x), row + static_cast<int>(y)});
        }
        return cells;
    }
    bool overlayShown() const { return game()->childByTag(GameScene::PAUSE_MENU_TAG) != nullptr; }
    bool asksToTurn() const { return game()->childByTag(GameScene::TURN_DEVICE_TAG) != nullptr; }
    // RESUME on the overlay, if shown: whether it takes a touch, and where it is (window pixels).
    std::optional<inspect::StageInspector::ItemView> resumeItem() const
    {
        for (const inspect::StageInspector::ItemView& item :
             inspect::StageInspector(eng::Director::shared().runningScene()).menuItems())
            if (item.text == "RESUME")
                return item;
        return std::nullopt;
    }
};

TEST_F(GameSceneWindowSizeTest, the_game_goes_on_laid_out_for_every_size_and_waits_while_upright)
{
    play(2, "hunger");
    const std::vector<std::pair<int, int>> block = currentFigureAt(3, 2);
    ASSERT_TRUE(allFree(block));
    run(traceOf(block));
    ASSERT_EQ(board().mTileStates[block[0].first][block[0].second], TILE_BLOCK);
    run("seconds 2");
    const std::vector<std::vector<TILE_STATE>> tiles = board().mTileStates;
    const int score = container().score, figures = container().figuresDrawn;
    float timeLeft = game()->mScoreBoard->mTimeLeft;

    for (const WindowSize& size : kWalk) {
        SCOPED_TRACE(size.name);
        const bool wasPaused = container().isPaused;
        run(resize(size) + "frames 1");
        ASSERT_NE(game(), nullptr);
        const eng::Size win(static_cast<float>(size.width), static_cast<float>(size.height));
        EXPECT_EQ(game()->mWinSize, win);
        EXPECT_EQ(board().mWinSize, win);
        EXPECT_EQ(board().mTileSize, static_cast<float>(size.tileSize));
        // The same game: nothing placed, scored or reset by the change.
        EXPECT_EQ(board().mTileStates, tiles);
        EXPECT_EQ(container().score, score);
        EXPECT_EQ(container().figuresDrawn, figures);
        EXPECT_LE(game()->mScoreBoard->mTimeLeft, timeLeft);
        EXPECT_GT(game()->mScoreBoard->mTimeLeft, timeLeft - 0.1f) << "the clock started again or jumped";
        timeLeft = game()->mScoreBoard->mTimeLeft;
        // Laid out for this window: the panel across its top, the pause button in its corner, the
        // board within its limits.
        EXPECT_EQ(game()->mScoreBoard->mBacking->contentSize().width, win.width);
        const eng::Point pause = game()->mPauseButton->position();
        EXPECT_NEAR(pause.x + game()->mPauseButton->contentSize().width / 2, win.width, 0.5f);
        EXPECT_GE(board().mOffsetY, board().mMinOffsetY);
        EXPECT_LE(board().mOffsetX, board().mMaxOffsetX);
        EXPECT_EQ(game()->mScrollNode->position(), eng::Point(board().mOffsetX, board().mOffsetY));

        const bool upright = size.height > size.width;
        EXPECT_EQ(asksToTurn(), upright);
        if (upright) {
            EXPECT_TRUE(container().isPaused);
            EXPECT_TRUE(overlayShown());
        } else {
            EXPECT_EQ(container().isPaused, wasPaused) << "a size change alone neither pauses nor resumes";
        }
    }
    // Turned back, the game waited for RESUME; it goes on from there.
    ASSERT_TRUE(container().isPaused);
    run("tap RESUME\nseconds 1");
    EXPECT_FALSE(container().isPaused);
    EXPECT_LT(game()->mScoreBoard->mTimeLeft, timeLeft - 0.5f);
}

// Upright, nothing a player does plays on under the words: RESUME is greyed and a touch on it,
// the menu key, Escape and Return leave the game paused with its clock stopped; turned back,
// RESUME plays on.
TEST_F(GameSceneWindowSizeTest, upright_the_game_stays_paused_until_the_window_is_turned)
{
    play(2, "hunger");
    run(resize({"upright", 480, 854, 0.0f, 60}) + "frames 1");
    ASSERT_TRUE(container().isPaused);
    const float timeLeft = game()->mScoreBoard->mTimeLeft;
    const std::optional<inspect::StageInspector::ItemView> resume = resumeItem();
    ASSERT_TRUE(resume);
    EXPECT_FALSE(resume->enabled);
    const eng::Point at = eng::Director::shared().convertToUI(resume->position);
    const std::string touch = std::to_string(at.x) + "," + std::to_string(at.y);
    for (const std::string& attempt : {"touch began 1:" + touch + "\ntouch ended 1:" + touch, std::string("key menu"),
                                       std::string("key escape"), std::string("key select")}) {
        SCOPED_TRACE(attempt);
        run(attempt + "\nseconds 1");
        EXPECT_TRUE(container().isPaused);
        EXPECT_TRUE(overlayShown());
        EXPECT_TRUE(asksToTurn());
        EXPECT_EQ(game()->mScoreBoard->mTimeLeft, timeLeft);
    }
    run(resize({"turned back", 800, 480, 0.0f, 60}) + "frames 1");
    ASSERT_TRUE(resumeItem());
    EXPECT_TRUE(resumeItem()->enabled);
    run("tap RESUME\nseconds 1");
    EXPECT_FALSE(container().isPaused);
    EXPECT_LT(game()->mScoreBoard->mTimeLeft, timeLeft - 0.5f);
}

// Upright, the overlay's other ways out still work: RESTART starts the game again, still paused
// under the words; MAIN MENU leaves, and the next game (turned back) is not paused.
TEST_F(GameSceneWindowSizeTest, upright_restart_waits_and_the_main_menu_leaves_unpaused)
{
    play(2, "zen");
    run(resize({"upright", 480, 854, 0.0f, 60}) + "frames 1");
    run("tap RESTART\nframes 1");
    EXPECT_TRUE(container().isPaused);
    EXPECT_TRUE(overlayShown());
    EXPECT_TRUE(asksToTurn());
    run("tap MAIN MENU\nseconds 1");
    EXPECT_EQ(inspect::RunningGame::layer(), nullptr);
    EXPECT_FALSE(container().isPaused);
    run(resize({"turned back", 800, 480, 0.0f, 60}) + "game 2 zen\nframes 1");
    ASSERT_NE(game(), nullptr);
    EXPECT_FALSE(container().isPaused) << "the next game started paused";
}

// The first level's tip, upright: a tap closes it as ever, but onto the overlay, still paused.
TEST_F(GameSceneWindowSizeTest, upright_a_closed_tip_gives_way_to_the_overlay)
{
    run("seed 7\ngame 1 zen\n" + resize({"upright", 480, 854, 0.0f, 60}) + "frames 1");
    ASSERT_TRUE(game()->mTipShowing);
    EXPECT_TRUE(asksToTurn());
    run("touch began 1:5,5\ntouch ended 1:5,5\nframes 1");
    EXPECT_FALSE(game()->mTipShowing);
    EXPECT_TRUE(container().isPaused);
    EXPECT_TRUE(overlayShown());
    EXPECT_TRUE(asksToTurn());
}

// Under touch the words ask to turn the device; a desktop window under a mouse is widened.
TEST_F(GameSceneWindowSizeTest, the_words_upright_fit_the_host)
{
    for (const bool mouse : {false, true}) {
        SCOPED_TRACE(mouse ? "mouse" : "touch");
        eng::Director::shared().setPointerIsMouse(mouse);
        play(2, "zen");
        run(resize({"upright", 480, 854, 0.0f, 60}) + "frames 1");
        EXPECT_TRUE(shows(mouse ? "MAKE THE WINDOW WIDER TO PLAY" : "TURN THE DEVICE SIDEWAYS TO PLAY"));
        run(resize({"back", 800, 480, 0.0f, 60}) + "tap RESUME\nframes 1");
    }
    eng::Director::shared().setPointerIsMouse(false);
}

TEST_F(GameSceneWindowSizeTest, a_trace_in_progress_goes_on_through_a_size_change)
{
    play(2, "zen");
    const auto at = [this](int column, int row) {
        const eng::Point view =
            eng::Director::shared().convertToUI(inspect::RunningGame::tileCentre(*game(), column, row));
        return std::to_string(view.x) + "," + std::to_string(view.y);
    };
    int figures = 0;
    for (const WindowSize& size :
         {WindowSize{"same set", 854, 480, 0.0f, 60}, WindowSize{"another set", 1280, 720, 4.7f, 90}}) {
        SCOPED_TRACE(size.name);
        // The figure the level asks for, on free tiles of the middle rows.
        const std::vector<std::pair<int, int>> cells = currentFigureAt(3 + figures * 3, 2);
        ASSERT_GE(cells.size(), 2u);
        ASSERT_TRUE(allFree(cells));
        run("touch began 1:" + at(cells[0].first, cells[0].second) + "\n" + resize(size) + "frames 1");
        EXPECT_EQ(game()->mDrawnTilesBatch->childrenCount(), 1u) << "the traced tile is shown at the new size";
        EXPECT_TRUE(game()->mTracker.mFingerDown);
        std::string rest;
        for (std::size_t i = 1; i < cells.size(); ++i)
            rest += "touch moved 1:" + at(cells[i].first, cells[i].second) + "\n";
        run(rest + "touch ended 1:" + at(cells.back().first, cells.back().second) + "\nframes 1");
        EXPECT_EQ(board().mTileStates[cells.back().first][cells.back().second], TILE_BLOCK)
            << "the trace was lost with the old layout";
        EXPECT_EQ(container().figuresDrawn, ++figures);
    }
}

} // namespace
