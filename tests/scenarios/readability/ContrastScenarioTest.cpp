// Every block colour reads against what surrounds it, measured on screenshots of a real game on
// the 40-, 60- and 90-pixel sets: on the board (blocks on free tiles, two blocks of one colour
// side by side) and in the score board's preview. The measure is the contrast ratio of relative
// luminance, (L1 + 0.05) / (L2 + 0.05), and 3:1 is the usual floor for graphics that must be seen.

#include "board/Board.h"
#include "engine/gfx/Image.h"
#include "engine/menus/MenuItemImage.h"
#include "engine/nodes/RenderTexture.h"
#include "figures/FigureMask.h"
#include "figures/FiguresContainer.h"
#include "game/GameScene.h"
#include "game/ScoreBoard.h"
#include "inspect/RunningGame.h"
#include "model/BlockColors.h"
#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using testsupport::Device;
using testsupport::GameRun;

constexpr double kFloor = 3.0;

double linear(std::uint8_t channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const std::uint8_t* p)
{
    return 0.2126 * linear(p[0]) + 0.7152 * linear(p[1]) + 0.0722 * linear(p[2]);
}

double contrast(double a, double b)
{
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

struct SetCase {
    const char* name;
    Device device;
    int tileSize;
};

class ContrastScenario : public testing::TestWithParam<SetCase> {
protected:
    void SetUp() override
    {
        run.start(GetParam().device, true);
        run.toMainMenu();
        run.run("seed 3\ngame 5 zen\nframes 1"); // DOUBLE L: room for every colour
        scene = inspect::RunningGame::layer();
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(scene->mBoard->mTileSize, GetParam().tileSize);
        // Only the board and the panel: no message, line or particle passes over what is probed.
        for (eng::Node* layer :
             {scene->mOverlayLayer, scene->mLineLayer, scene->mFingerParticlesLayer, scene->mExplosionLayer})
            layer->setVisible(false);
    }

    void shoot(const std::string& what)
    {
        const std::string path =
            std::string(TESSARIX_TEST_BINARY_DIR) + "/contrast-" + GetParam().name + "-" + what + ".png";
        ASSERT_EQ(run.driver().screenshot(path), "");
        std::string error;
        ASSERT_TRUE(shot.load(path, error)) << error;
    }

    // Luminance at a window point (GL orientation: y up).
    double at(float x, float y) const
    {
        const int px = std::clamp(static_cast<int>(x), 0, shot.width() - 1);
        const int py = std::clamp(shot.height() - 1 - static_cast<int>(y), 0, shot.height() - 1);
        return luminance(shot.pixel(px, py));
    }
    // Mean luminance of a square of half-size `r` around a window point.
    double meanAround(float x, float y, float r) const
    {
        double sum = 0;
        int n = 0;
        for (float dx = -r; dx <= r; dx += 1.0f)
            for (float dy = -r; dy <= r; dy += 1.0f, ++n)
                sum += at(x + dx, y + dy);
        return n ? sum / n : 0.0;
    }

    // Free tiles whose whole cell, and the ring of cells around, lies free and in view (below the
    // panel, inside the window, clear of the pause button): top-left corners of 2 × 2 squares.
    std::vector<std::pair<int, int>> freeSquares(int count) const
    {
        const Board& b = *scene->mBoard;
        const float F = b.mTileSize, H = b.mWinSize.height, W = b.mWinSize.width;
        const float top = H - scene->mScoreBoard->panelHeight();
        const float buttonTop = scene->mPauseButton->contentSize().height;
        const float buttonLeft = W - scene->mPauseButton->contentSize().width;
        std::vector<std::vector<bool>> taken(b.mWidth, std::vector<bool>(b.mHeight, false));
        std::vector<std::vector<bool>> blocks = taken;
        std::vector<std::pair<int, int>> squares;
        for (int y = 1; y + 3 < b.mHeight && static_cast<int>(squares.size()) < count; ++y)
            for (int x = 1; x + 3 < b.mWidth && static_cast<int>(squares.size()) < count; ++x) {
                bool ok = true;
                for (int i = x - 1; i <= x + 2 && ok; ++i)
                    for (int j = y - 1; j <= y + 2 && ok; ++j) {
                        const eng::Point c = inspect::RunningGame::tileCentre(*scene, i, j);
                        const bool inSquare = i >= x && i <= x + 1 && j >= y && j <= y + 1;
                        // Around the square: free tiles or the board's frame, never a block.
                        ok = (b.mTileStates[i][j] == TILE_FREE || (!inSquare && b.mTileStates[i][j] == TILE_NONE)) &&
                             !(taken[i][j] && (inSquare || blocks[i][j])) && c.x - F / 2 >= 0 && c.x + F / 2 <= W &&
                             c.y + F / 2 <= top && c.y - F / 2 >= 0 &&
                             !(c.x + F / 2 > buttonLeft && c.y - F / 2 < buttonTop);
                    }
                if (!ok)
                    continue;
                for (int i = x - 1; i <= x + 2; ++i)
                    for (int j = y - 1; j <= y + 2; ++j)
                        taken[i][j] = true;
                for (int i = x; i <= x + 1; ++i)
                    for (int j = y; j <= y + 1; ++j)
                        blocks[i][j] = true;
                squares.push_back({x, y});
            }
        return squares;
    }

    void trace(const eng::RgbColor& colour, std::vector<std::pair<int, int>> tiles)
    {
        GameContainer& game = *GameContainer::singleton();
        const std::string rows[] = {"XX"};
        game.currentFigure = FiguresContainer(FigureMask::fromString(rows, 1), 1);
        game.currentFigureColor = colour;
        std::string line = "trace";
        for (const auto& tile : tiles)
            line += " " + std::to_string(tile.first) + "," + std::to_string(tile.second);
        run.run(line);
    }

    static std::string nameOf(const eng::RgbColor& c)
    {
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    }

    GameRun run{"contrast"};
    GameScene* scene = nullptr;
    eng::Image shot;
};

TEST_P(ContrastScenario, every_block_colour_stands_out_on_the_board_with_a_seam_between_equal_blocks)
{
    const std::vector<std::pair<int, int>> squares = freeSquares(1);
    ASSERT_EQ(squares.size(), 1u) << "no room in view";
    const auto [x, y] = squares[0];
    const float F = scene->mBoard->mTileSize;
    for (const eng::RgbColor& colour : BlockColors::singleton()->mPalette) {
        SCOPED_TRACE(nameOf(colour));
        // Two blocks of two tiles, one above the other: a 2 × 2 square of one colour.
        trace(colour, {{x, y}, {x + 1, y}});
        trace(colour, {{x, y + 1}, {x + 1, y + 1}});
        ASSERT_EQ(scene->mBoard->mTileStates[x][y + 1], TILE_BLOCK) << "the trace was refused";
        run.run("seconds 0.5"); // the tiles have popped up
        shoot("board");

        const eng::Point topLeft = inspect::RunningGame::tileCentre(*scene, x, y);
        const eng::Point bottomLeft = inspect::RunningGame::tileCentre(*scene, x, y + 1);
        // What surrounds the square: the outer edge of its cells, all the way round.
        std::vector<double> ring;
        const float left = topLeft.x - F / 2 + 0.5f, right = topLeft.x + 1.5f * F - 1.5f;
        const float top = topLeft.y + F / 2 - 1.5f, bottom = bottomLeft.y - F / 2 + 0.5f;
        for (float s = 0; s <= 1.0f; s += 0.05f) {
            ring.push_back(at(left + s * (right - left), top));
            ring.push_back(at(left + s * (right - left), bottom));
            ring.push_back(at(left, bottom + s * (top - bottom)));
            ring.push_back(at(right, bottom + s * (top - bottom)));
        }
        for (const eng::Point& tile : {topLeft, bottomLeft})
            EXPECT_GE(contrast(meanAround(tile.x, tile.y, F / 8), median(ring)), kFloor)
                << "against the board around it";
        // The seam between the two blocks of one colour: the line where their cells meet.
        std::vector<double> seam;
        const float seamY = topLeft.y - F / 2;
        for (float s = F * 0.25f; s <= F * 1.75f; s += 1.0f)
            seam.push_back(std::min(at(topLeft.x - F / 2 + s, seamY - 0.5f), at(topLeft.x - F / 2 + s, seamY + 0.5f)));
        EXPECT_GE(contrast(meanAround(topLeft.x, topLeft.y, F / 8), median(seam)), kFloor)
            << "against the seam to its neighbour of one colour";

        scene->mBoard->clearBoard();
        run.run("frames 1");
    }
}

TEST_P(ContrastScenario, every_block_colour_stands_out_in_the_figure_preview)
{
    ScoreBoard& panel = *scene->mScoreBoard;
    const std::string rows[] = {"XX", "X."};
    const FiguresContainer figure(FigureMask::fromString(rows, 2), 1);
    for (const eng::RgbColor& colour : BlockColors::singleton()->mPalette) {
        SCOPED_TRACE(nameOf(colour));
        panel.updateNextFigure(figure, colour, false);
        run.run("seconds 0.6"); // faded in
        shoot("preview");
        const float cell = panel.mCellSize;
        const float left = panel.mPreview->position().x - panel.mPreviewSize / 2;
        const float top = panel.mPreview->position().y + panel.mPreviewSize / 2;
        const auto centre = [&](float column, float row) {
            return eng::Point(left + (column + 0.5f) * cell, top - (row + 0.5f) * cell);
        };
        const double body = meanAround(centre(0, 0).x, centre(0, 0).y, cell / 8);
        // Around the figure: the empty cell of its corner and the margin outside its cells.
        const double around = median({meanAround(centre(1, 1).x, centre(1, 1).y, cell / 8),
                                      at(left + 2 * cell + 1, centre(0, 0).y), at(centre(0, 1).x, top - 2 * cell - 1)});
        EXPECT_GE(contrast(body, around), kFloor) << "against the panel around the preview";
        // Between two cells of the figure.
        const double seam = std::min(at(left + cell - 0.5f, centre(0, 0).y), at(left + cell + 0.5f, centre(0, 0).y));
        EXPECT_GE(contrast(body, seam), kFloor) << "against the seam between its cells";
    }
}

INSTANTIATE_TEST_SUITE_P(Sets, ContrastScenario,
                         testing::Values(SetCase{"40px", {480, 320, 3.5f}, 40}, SetCase{"60px", {800, 480, 4.0f}, 60},
                                         SetCase{"90px", {1280, 720, 4.7f}, 90}),
                         [](const testing::TestParamInfo<SetCase>& info) { return std::string(info.param.name); });

} // namespace
