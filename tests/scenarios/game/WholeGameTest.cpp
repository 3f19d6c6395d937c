// A whole short hunger game: played in-process by a simple player that writes down what it
// does, replayed from that script by the real executable, and its best score read back by a
// second run on the same data folder.

#include "GameSceneFixture.h"

#include "support/ExecutableRun.h"

namespace {

using testsupport::lastJsonLine;

class WholeGameTest : public GameSceneTest {
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        boot(kWidth, kHeight);
    }

    // A finger put down there would press the pause button, which lies over the board's corner.
    bool underPauseButton(int column, int row) const
    {
        const eng::MenuItemImage& button = *game()->mPauseButton;
        const eng::Rect box = button.boundingBox();
        const eng::Point corner = button.parent()->convertToWorldSpace(box.origin);
        const eng::Point tile = inspect::RunningGame::tileCentre(*game(), column, row);
        return tile.x >= corner.x && tile.x <= corner.x + box.size.width && tile.y >= corner.y &&
               tile.y <= corner.y + box.size.height;
    }

    // Places the required figure's first turn at the first spot (column by column) where it
    // fits on free tiles; false when it fits nowhere.
    bool placeFigure(std::string& script)
    {
        const FigureMask& shape = container().currentFigure.mRotations.front();
        for (int x = 0; x < board().mWidth; ++x) {
            for (int y = 0; y < board().mHeight; ++y) {
                std::vector<std::pair<int, int>> tiles;
                bool fits = true;
                for (int r = 0; r < shape.mRows && fits; ++r)
                    for (int c = 0; c < shape.mCols && fits; ++c) {
                        if (!shape.mGrid[r][c])
                            continue;
                        const int tx = x + c, ty = y + r;
                        fits = tx < board().mWidth && ty < board().mHeight &&
                               board().mTileStates[tx][ty] == TILE_FREE && !underPauseButton(tx, ty);
                        tiles.push_back({tx, ty});
                    }
                if (!fits)
                    continue;
                step(traceOf(tiles) + "\nframes 20", script);
                return true;
            }
        }
        return false;
    }

    void step(const std::string& line, std::string& script)
    {
        run(line);
        script += line + "\n";
    }

    // Runs the executable on `dataDir` with a script; its standard output.
    std::string runExecutable(const std::string& dataDir, const std::string& script, const std::string& name)
    {
        const testsupport::ExecutableOutcome run =
            testsupport::runHeadless(dataDir, script, "whole-game-" + name, kWidth, kHeight);
        EXPECT_EQ(run.status, 0) << run.err;
        return run.out;
    }

    static constexpr int kWidth = 480;
    static constexpr int kHeight = 320;
};

TEST_F(WholeGameTest, a_hunger_game_played_to_its_end_keeps_its_best_score_for_the_next_run)
{
    std::string script;
    step("seed 11\ngame 2 hunger\nframes 1", script);
    // A player who stops after a while, so the clock runs out.
    for (int figures = 0; figures < 40 && game(); ++figures)
        if (!placeFigure(script))
            step("seconds 1", script);
    while (game())
        step("seconds 5", script);
    step("frames 30\ndump", script);
    EXPECT_EQ(driver->dump().at("scene"), "GameSummary");
    const int score = container().score;
    ASSERT_GT(score, 0) << "the player made no filling; the test shows nothing";

    // The same script in the real executable plays the same game.
    const std::string data = testsupport::scratchDir("whole-game-data");
    const nlohmann::json end = lastJsonLine(runExecutable(data, script, "first"));
    ASSERT_FALSE(end.is_null());
    EXPECT_EQ(end.at("scene"), "GameSummary");
    EXPECT_EQ(end.at("container").at("score"), score);
    EXPECT_EQ(end.at("container").at("overallScore"), score);

    // A second run on the same data folder shows it as the level's best in hunger.
    const nlohmann::json next = lastJsonLine(runExecutable(data, "game 2 hunger\nframes 1\ndump\n", "second"));
    ASSERT_FALSE(next.is_null());
    char best[16];
    std::snprintf(best, sizeof best, "%07d", score);
    EXPECT_EQ(next.at("scoreBoard").at("bestScore"), best);
    EXPECT_EQ(next.at("container").at("overallScore"), score);
}

} // namespace
