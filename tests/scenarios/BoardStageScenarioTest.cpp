// A board of a real level on screen through the headless driver, wired as the game scene wires
// it: blocks placed through the model, fillings that grow, flash and stay, the walking line that
// removes them and leaves fragments, on the 90- and the 40-pixel resource sets. Screenshots go to
// the build tree (board-stage-*.png) for a look; pixel probes check the insides.

#include "app/DisplayGlobals.h"
#include "app/GameContainer.h"
#include "app/ResourcePath.h"
#include "driver/Driver.h"
#include "engine/base/Application.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/gfx/Image.h"
#include "engine/nodes/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "levels/LevelsContainer.h"
#include "support/BoardStage.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

namespace {

class BoardStageApp : public eng::Application {
public:
    bool applicationDidFinishLaunching() override
    {
        eng::Director& director = eng::Director::shared();
        director.enableRetinaDisplay(true);
        director.setAnimationInterval(1.0 / 60);
        director.setProjection(eng::Projection::TwoD);
        testsupport::BoardStage* stage = eng::create<testsupport::BoardStage>();
        if (!stage)
            return false;
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(stage);
        director.runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

struct Pixel {
    int r, g, b;
};

struct SetCase {
    const char* name;
    int width, height; // the window, which picks the resource set
    int tileSize;
};

class BoardStageScenario : public testing::TestWithParam<SetCase> {
protected:
    void SetUp() override
    {
        const SetCase& set = GetParam();
        eng::FileUtils::shared().setDataDir(testsupport::scratchDir(std::string("board-stage-") + set.name));
        eng::KeyValueStore::shared().reopen();
        TESSARI_GLOBAL_DISPLAY_DIAGONAL = 4.0f;
        delete ResourcePath::mCurrentResourcePath;
        ResourcePath::mCurrentResourcePath = nullptr;
        GameContainer* game = GameContainer::singleton();
        game->isPaused = false;
        game->multiplier = 2;
        game->currentLevel = LevelsContainer::singleton()->level(0); // APPETIZER, 12 × 8
        game->currentLevel->resetBoardTimes();

        driver::Driver::Options options;
        options.width = set.width;
        options.height = set.height;
        options.boot.createApplication = [] { return new BoardStageApp(); };
        mDriver = std::make_unique<driver::Driver>(options);
        std::string error;
        ASSERT_TRUE(mDriver->boot(error)) << error;
        stage = testsupport::BoardStage::sStage;
        ASSERT_NE(stage, nullptr);
        ASSERT_EQ(ResourcePath::get()->tileSize, set.tileSize);
    }

    void TearDown() override
    {
        mDriver.reset();
        testsupport::BoardStage::sStage = nullptr;
        eng::KeyValueStore::shared().close();
        GameContainer::singleton()->currentLevel = nullptr;
    }

    void run(const std::string& script)
    {
        const driver::RunResult result = mDriver->run(script);
        ASSERT_TRUE(result.ok) << "line " << result.line << ": " << result.message;
    }

    // Runs until `seconds` after boot (the line started then).
    void runUntil(double seconds)
    {
        const long frames = static_cast<long>(seconds * 60.0 + 0.5) - mFrames;
        if (frames > 0)
            mDriver->advanceFrames(frames);
        mFrames += std::max(frames, 0L);
    }

    // Saves the frame and reads it back: the pixels probed are those of the file.
    void shoot(const std::string& moment)
    {
        const std::string path =
            std::string(TESSARIX_TEST_BINARY_DIR) + "/board-stage-" + GetParam().name + "-" + moment + ".png";
        ASSERT_EQ(mDriver->screenshot(path), "");
        std::string error;
        ASSERT_TRUE(mShot.load(path, error)) << error;
    }

    // A pixel of the last screenshot by board-layer point (GL orientation, before scrolling).
    Pixel at(float boardX, float boardY) const
    {
        const int x = static_cast<int>(boardX + stage->mBoard->mOffsetX);
        const int y = mShot.height() - 1 - static_cast<int>(boardY + stage->mBoard->mOffsetY);
        const std::uint8_t* p = mShot.pixel(x, y);
        return {p[0], p[1], p[2]};
    }

    // The inside of a filling in board-layer points: left, bottom, right, top (inset by the border).
    struct Inside {
        float left, bottom, right, top;
    };
    Inside insideOf(const FillBlockBox& fill) const
    {
        const float t = stage->mBoard->mTileSize;
        const float d = static_cast<float>(ResourcePath::get()->borderWidth);
        const float H = stage->mBoard->mWinSize.height;
        const float left = d + t * (fill.left - 0.5f);
        const float top = H + t / 2 - d - t * fill.top;
        return {left, top + 2 * d - t * fill.height, left + t * fill.width - 2 * d, top};
    }

    const FillBlockBox* fillingAt(int left, int top) const
    {
        for (const FillBlockBox& fill : stage->mFilling->mFillings)
            if (fill.left == left && fill.top == top)
                return &fill;
        return nullptr;
    }

    static ::testing::AssertionResult near(Pixel got, Pixel want, int tolerance = 6)
    {
        if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
            std::abs(got.b - want.b) <= tolerance)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "pixel (" << got.r << ", " << got.g << ", " << got.b << "), expected ("
                                             << want.r << ", " << want.g << ", " << want.b << ")";
    }

    testsupport::BoardStage* stage = nullptr;
    std::unique_ptr<driver::Driver> mDriver;
    eng::Image mShot;
    long mFrames = 0;
};

const Pixel kGrowing{12, 179, 232};
const Pixel kFilled{26, 140, 255};
const Pixel kWhite{255, 255, 255};

TEST_P(BoardStageScenario, fillings_grow_flash_stay_and_are_swept_away_leaving_aged_fragments)
{
    Board* board = stage->mBoard;
    const float t = board->mTileSize;
    ASSERT_FALSE(board->mCanScrollX);
    // The level's outline: columns 1 to 10, rows 2 to 6 are playable.
    EXPECT_EQ(board->mPlayableCount, 50);
    shoot("empty");

    // Filling A (columns 7-9, rows 2-4) from three bars; an L crosses its bottom-right corner
    // and will be a fragment. Filling B (columns 1-3, rows 4-6).
    stage->placeFigure({{7, 2}, {8, 2}, {9, 2}}, eng::RgbColor(230, 60, 60));
    stage->placeFigure({{7, 3}, {8, 3}, {9, 3}}, eng::RgbColor(60, 200, 90));
    stage->placeFigure({{7, 4}, {8, 4}, {9, 4}, {9, 5}}, eng::RgbColor(250, 200, 40));
    stage->placeFigure({{10, 5}, {10, 6}, {9, 6}}, eng::RgbColor(200, 100, 0));
    stage->placeFigure({{1, 4}, {2, 4}, {3, 4}}, eng::RgbColor(90, 120, 250));
    stage->placeFigure({{1, 5}, {2, 5}, {3, 5}, {1, 6}, {2, 6}, {3, 6}}, eng::RgbColor(180, 80, 220));
    ASSERT_EQ(stage->mFilling->mFillings.size(), 2u);
    const FillBlockBox* a = fillingAt(7, 2);
    ASSERT_NE(a, nullptr);

    // Growing: the bottom part filled, the top still the growing colour, a white line between.
    runUntil(5.0);
    shoot("growing");
    nlohmann::json state = mDriver->dump();
    ASSERT_EQ(state.at("fillings").size(), 2u);
    EXPECT_TRUE(state.at("fillings")[0].at("growing").get<bool>());
    EXPECT_EQ(state.at("fillings")[0].at("pointsText"), "900");
    EXPECT_EQ(state.at("fillings")[0].at("multiplierText"), "x2");
    const Inside in = insideOf(*a);
    // Clear of the centred labels, and of the frame's glow along the edges.
    const float probeX = in.left + t * 0.6f;
    const float low = in.bottom + t * 0.3f;
    const float high = in.top - t * 0.3f;
    const float lineY = in.bottom + a->currentHeight;
    EXPECT_TRUE(near(at(probeX, low), kFilled)) << "grown part";
    EXPECT_TRUE(near(at(probeX, high), kGrowing)) << "still to grow";
    EXPECT_TRUE(near(at(probeX, lineY), kWhite)) << "growth line at " << lineY;
    EXPECT_TRUE(near(at(probeX, lineY - 5), kFilled)) << "just under the line";
    EXPECT_TRUE(near(at(probeX, lineY + 5), kGrowing)) << "just over the line";

    // Grown at 9 s; 0.05 s later the flash is halfway to white.
    runUntil(9.0 + 0.05 + 1.0 / 60);
    shoot("flash");
    ASSERT_TRUE(a->flashing);
    const float k = a->flashElapsed * 10.0f;
    const Pixel flash{static_cast<int>(255 * (k + (1 - k) * 26 / 255.0f)),
                      static_cast<int>(255 * (k + (1 - k) * 140 / 255.0f)), 255};
    EXPECT_TRUE(near(at(probeX, low), flash, 8)) << "flash at " << a->flashElapsed;

    // Grown and waiting for the line: solid blue.
    runUntil(10.0);
    shoot("grown");
    EXPECT_FALSE(a->flashing);
    EXPECT_TRUE(near(at(probeX, low), kFilled));
    EXPECT_TRUE(near(at(probeX, high), kFilled));

    // The line reaches A at about 10.8 s: its cells are covered, the L is a fragment.
    runUntil(11.5);
    shoot("removed");
    state = mDriver->dump();
    EXPECT_EQ(state.at("fillings").size(), 1u);
    EXPECT_EQ(state.at("board").at("coveredCount"), 9);
    EXPECT_EQ(state.at("board").at("covered")[3], ".......###..");
    EXPECT_EQ(state.at("board").at("borderPieces"), 9);
    const TileBlock* fragment = board->mBlocks[9][5].get();
    ASSERT_NE(fragment, nullptr);
    EXPECT_TRUE(fragment->fragment());
    EXPECT_EQ(fragment->mBaseColor, eng::RgbColor(251, 211, 83)); // lightened once
    EXPECT_FALSE(near(at(probeX, low), kFilled)) << "the inside is gone";

    // B went while growing in the first pass; it goes in the second, and the line ages the
    // fragment as it crosses column 9 again.
    runUntil(20.0);
    state = mDriver->dump();
    EXPECT_TRUE(state.at("fillings").empty());
    EXPECT_EQ(state.at("walkingLine").at("pass"), 1);
    EXPECT_EQ(state.at("board").at("coveredCount"), 18);
    EXPECT_EQ(fragment->mAge, 1); // aged once in the first pass, after the removal
    runUntil(18.4 + 14.0); // column 9 again, in the second pass
    shoot("aged");
    EXPECT_EQ(fragment->mAge, 2);

    // A quicker filling that meets B's covered square at a corner: the covered area's border
    // gets an inner corner where the two join.
    GameContainer::singleton()->currentLevel->mFillTime = 1.0f;
    stage->placeFigure({{4, 2}, {5, 2}, {6, 2}, {4, 3}, {5, 3}, {6, 3}}, eng::RgbColor(60, 200, 90));
    stage->placeFigure({{4, 4}, {5, 4}, {6, 4}}, eng::RgbColor(230, 60, 60));
    ASSERT_EQ(stage->mFilling->mFillings.size(), 1u);
    runUntil(2 * 18.4 + 6.5);
    shoot("corner");
    EXPECT_TRUE(stage->mFilling->mFillings.empty());
    EXPECT_EQ(board->mCoveredCount, 27);
    EXPECT_EQ(board->getCornerCheckValueAt(4, 4), 7);
    EXPECT_EQ(mDriver->dump().at("panArrows"),
              (nlohmann::json{{"up", false}, {"down", false}, {"left", false}, {"right", false}}));
}

INSTANTIATE_TEST_SUITE_P(ResourceSets, BoardStageScenario,
                         testing::Values(SetCase{"90px", 1280, 720, 90}, SetCase{"40px", 480, 320, 40}),
                         [](const testing::TestParamInfo<SetCase>& info) { return std::string(info.param.name); });

} // namespace
