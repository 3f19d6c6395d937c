// Every level on every device preset: no row of the board stays under the score board. A board
// that fits below the panel is centred there; one that does not starts with its top row just
// below it and scrolls down to its bottom row.

#include "board/Board.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/RenderTexture.h"
#include "game/FigureTimeRing.h"
#include "game/GameScene.h"
#include "game/ScoreBoard.h"
#include "inspect/RunningGame.h"
#include "levels/LevelsContainer.h"
#include "platform/desktop/DevicePreset.h"
#include "support/GameRun.h"
#include "views/NumberTickerLabel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using testsupport::Device;
using testsupport::GameRun;

// The window's own device presets, so every screen a player can pick is checked.
Device deviceOf(const desktop::DevicePreset& preset)
{
    return {preset.width, preset.height, preset.diagonalInches};
}

// Window y of the top edge of the highest row holding a tile, and of the bottom edge of the
// lowest, at the board's offset now.
struct RowEdges {
    float top = 0.0f;
    float bottom = 0.0f;
};

RowEdges rowEdges(const Board& board)
{
    int first = -1, last = -1;
    for (int y = 0; y < board.mHeight; ++y)
        for (int x = 0; x < board.mWidth; ++x)
            if (board.mTileStates[x][y] != TILE_NONE) {
                if (first < 0)
                    first = y;
                last = y;
            }
    const float F = board.mTileSize, H = board.mWinSize.height, s = board.mScale;
    return {s * (H - first * F + F / 2) + board.mOffsetY, s * (H - last * F - F / 2) + board.mOffsetY};
}

TEST(BoardClearOfScoreBoard, every_row_comes_out_below_the_panel_on_every_preset)
{
    for (const desktop::DevicePreset& preset : desktop::DevicePreset::all()) {
        GameRun run{std::string("clear-of-panel-") + preset.name};
        run.start(deviceOf(preset));
        run.toMainMenu();
        const int levels = static_cast<int>(LevelsContainer::singleton()->mLevels.size());
        for (int level = 1; level <= levels; ++level) {
            SCOPED_TRACE(std::string(preset.name) + " level " + std::to_string(level));
            run.run("game " + std::to_string(level) + " zen\nframes 1");
            GameScene* scene = inspect::RunningGame::layer();
            ASSERT_NE(scene, nullptr);
            Board& board = *scene->mBoard;
            const float H = board.mWinSize.height;
            const float panelBottom = H - scene->mScoreBoard->panelHeight();
            // The backing reaches below every label of the panel.
            const ScoreBoard& panel = *scene->mScoreBoard;
            for (eng::Node* child : panel.children()) {
                if (child != static_cast<eng::Node*>(panel.mPreview) &&
                    child != static_cast<eng::Node*>(panel.mBacking)) {
                    EXPECT_GE(child->position().y - child->contentSize().height / 2, panelBottom);
                }
            }

            // The rows' edges on whole pixels: between them the frame pieces blur into a line of
            // their atlas neighbours.
            const float rowEdge = board.mOffsetY + board.mScale * H + std::round(board.mScale * board.mTileSize) / 2;
            EXPECT_NEAR(rowEdge, std::round(rowEdge), 1e-3);
            // A board that scrolls may open on the middle of its tiles; scrolled to its upper limit,
            // its top row comes out just under the score board.
            if (board.mCanScrollY) {
                eng::Point up(0.0f, 10.0f * H);
                board.moveBoardBy(up);
            }
            const RowEdges start = rowEdges(board);
            EXPECT_LE(start.top, panelBottom + 0.5f) << "the top row stays under the score board";
            if (!board.mCanScrollY) {
                // Centred in the window below the panel.
                EXPECT_NEAR((start.top + start.bottom) / 2, panelBottom / 2, board.mTileSize / 2 + 0.5f);
                EXPECT_GE(start.bottom, -0.5f);
                continue;
            }
            // Scrolled to its lower limit, the bottom row is on screen (half a tile of the
            // frame ring may stay below the edge, as before).
            eng::Point down(0.0f, -10.0f * H);
            board.moveBoardBy(down);
            EXPECT_GE(rowEdges(board).bottom, -board.mTileSize / 2 - 0.5f);
        }
    }
}

// A new player's first boards are whole on every phone: drawn smaller where they overflow a
// little, never scrolled, so no scroll tip lies over their bottom row.
TEST(BoardClearOfScoreBoard, the_first_three_levels_fit_whole_on_every_phone)
{
    for (const desktop::DevicePreset& preset : desktop::DevicePreset::all()) {
        if (std::string(preset.name).rfind("phone", 0) != 0)
            continue;
        GameRun run{std::string("first-levels-fit-") + preset.name};
        run.start(deviceOf(preset));
        run.toMainMenu();
        for (int level = 1; level <= 3; ++level) {
            SCOPED_TRACE(std::string(preset.name) + " level " + std::to_string(level));
            run.run("game " + std::to_string(level) + " zen\nframes 1");
            GameScene* scene = inspect::RunningGame::layer();
            ASSERT_NE(scene, nullptr);
            const Board& board = *scene->mBoard;
            EXPECT_FALSE(board.mCanScrollX || board.mCanScrollY);
            EXPECT_GE(board.mScale, Board::kMinFitScale);
            EXPECT_EQ(scene->mScrollTip, nullptr);
            const RowEdges rows = rowEdges(board);
            EXPECT_GE(rows.bottom, 0.0f) << "the bottom row is cut off";
            EXPECT_LE(rows.top, board.mWinSize.height - scene->mScoreBoard->panelHeight() + 0.5f);
            // Columns: the outer ring may overhang by half a tile, as before.
            const float F = board.mTileSize * board.mScale;
            EXPECT_GE(board.windowX(0.0f), -0.5f);
            EXPECT_LE(board.windowX(board.mBoardWidth - board.mTileSize), board.mWinSize.width + 0.5f);
            EXPECT_EQ(F, std::round(F)) << "tiles of whole pixels";
        }
    }
}

// The figure's time ring reads beside the figure on every preset: about as tall as the panel's
// digits, clear of the widest figure the preview shows and of the next column.
TEST(BoardClearOfScoreBoard, the_figure_ring_reads_beside_the_figure_on_every_preset)
{
    for (const desktop::DevicePreset& preset : desktop::DevicePreset::all()) {
        SCOPED_TRACE(preset.name);
        GameRun run{std::string("ring-") + preset.name};
        run.start(deviceOf(preset));
        run.toMainMenu();
        run.run("game 4 zen\nframes 1");
        GameScene* scene = inspect::RunningGame::layer();
        ASSERT_NE(scene, nullptr);
        const ScoreBoard& panel = *scene->mScoreBoard;
        ASSERT_NE(panel.mTimeRing, nullptr);
        // Its outer edge, the line included.
        const float outer = panel.mTimeRing->radius() + panel.mTimeRing->thickness() / 2;
        const float digits = panel.mScoreLabel->contentSize().height;
        EXPECT_GE(2 * outer, 0.85f * digits)
            << "a ring " << 2 * outer << " px across beside digits of a line " << digits << " px tall";
        const float ringLeft = panel.mTimeRing->position().x - outer;
        const float ringRight = panel.mTimeRing->position().x + outer;
        const float widestFigureRight = panel.mPreview->position().x - panel.mPreviewSize / 2 + 3 * panel.mCellSize;
        const float nextColumnLeft = panel.mScoreLabel->position().x - panel.mScoreLabel->contentSize().width / 2;
        EXPECT_GT(ringLeft, widestFigureRight);
        EXPECT_LT(ringRight, nextColumnLeft);
    }
}

} // namespace
