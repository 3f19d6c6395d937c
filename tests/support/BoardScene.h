#pragma once

// A board, its batches and its filling wired as the game scene wires them, on stage in a scene
// of their own, for tests of the board and filling on screen. The hidden GL window gives
// textures a context, the generated assets give the pictures, and a 1280 × 720 window picks the
// 90-pixel resource set. Time moves only through tick().

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "app/GameContainer.h"
#include "app/ResourcePath.h"
#include "board/Board.h"
#include "board/ScreenPanDirs.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatch.h"
#include "engine/store/KeyValueStore.h"
#include "figures/FingerTracker.h"
#include "filling/Filling.h"
#include "filling/IOnFillingCallback.h"
#include "levels/LevelsContainer.h"
#include "model/FillBlockBox.h"
#include "support/HiddenGl.h"
#include "support/PlaceFigure.h"
#include "support/ScratchDir.h"
#include "views/NumberTickerLabel.h"

namespace testsupport {

// What the filling reported, and a game scene's minimum answer to a removal: the board covers
// the filling's cells and refreshes. `restartOnRemoval` plays a cleared board (restart, removedAll).
struct FillingEvents : IOnFillingCallback {
    Board* board = nullptr;
    Filling* filling = nullptr;
    std::vector<FillBlockBox> created;
    std::vector<FillBlockBox> removed;
    int removeAllFragmentsCalls = 0;
    bool restartOnRemoval = false;

    void onFilledBlockCreated(FillBlockBox const& fill) override { created.push_back(fill); }
    void onFilledBlockRemoved(FillBlockBox& fill, bool& removedAll) override
    {
        removed.push_back(fill);
        board->removeBlocksAfterFilling(fill);
        board->updateBoardScene();
        if (restartOnRemoval) {
            filling->restart();
            removedAll = true;
            return;
        }
        removedAll = false;
    }
    void onRemoveAllFragments() override
    {
        ++removeAllFragmentsCalls;
        board->removeAllFragments();
    }
};

class BoardScene : public ::testing::Test {
protected:
    static constexpr int kWinWidth = 1280;
    static constexpr int kWinHeight = 720;

    static void SetUpTestSuite()
    {
        eng::FileUtils::shared().setDataDir(scratchDir("board-scene"));
        ASSERT_TRUE(eng::KeyValueStore::shared().reopen());
    }
    static void TearDownTestSuite() { eng::KeyValueStore::shared().close(); }

    void SetUp() override
    {
        ASSERT_NE(hiddenGlSurface(kWinWidth, kWinHeight), nullptr)
            << "no GLES 1.1 context; run under SDL_VIDEODRIVER=offscreen";
        eng::Director::shared().setWinSize(eng::Size(kWinWidth, kWinHeight));
        // Chosen anew for this window: an earlier test may have chosen for another.
        delete ResourcePath::mCurrentResourcePath;
        ResourcePath::mCurrentResourcePath = nullptr;
        ASSERT_EQ(ResourcePath::get()->tileSize, 90);
        GameContainer* container = GameContainer::singleton();
        container->isPaused = false;
        container->multiplier = 1;
        container->currentLevel = LevelsContainer::singleton()->level(0); // 0.6 tiles/s, 3 s per row

        scene = eng::Scene::create();
        scene->retain();
        board = Board::boardNode();
        scene->addChild(board);
        blockBatch = eng::SpriteBatch::create(ResourcePath::get()->blockElement);
        markBatch = eng::SpriteBatch::create(ResourcePath::get()->markBorder);
        filling = Filling::fillingNode();
        lineNode = eng::Node::create();
        ASSERT_TRUE(blockBatch && markBatch && filling && lineNode);
        scene->addChild(markBatch);
        scene->addChild(blockBatch);
        scene->addChild(filling);
        scene->addChild(lineNode);
        board->initialize(blockBatch, markBatch, filling);
        events.board = board;
        events.filling = filling;
        scene->onEnter();
    }

    void TearDown() override
    {
        if (scene) {
            scene->onExit();
            scene->cleanup();
            scene->release();
        }
        GameContainer::singleton()->currentLevel = nullptr;
        GameContainer::singleton()->isPaused = false;
        eng::AutoreleasePool::shared().drain();
    }

    // Sizes the board from a picture: '.' a free tile, 'o' none, '#' a covered free tile.
    void drawBoard(std::initializer_list<const char*> rows)
    {
        const int height = static_cast<int>(rows.size());
        const int width = static_cast<int>(std::string(*rows.begin()).size());
        board->setBoardDimensions(width, height);
        int y = 0;
        for (const char* row : rows) {
            for (int x = 0; x < width; ++x) {
                board->mTileStates[x][y] = row[x] == 'o' ? TILE_NONE : TILE_FREE;
                board->mCovered[x][y] = row[x] == '#';
            }
            ++y;
        }
    }

    // A free board of width × height tiles.
    void freeBoard(int width, int height)
    {
        board->setBoardDimensions(width, height);
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y)
                board->mTileStates[x][y] = TILE_FREE;
    }

    // One accepted figure on the given cells, as the finger tracker writes it.
    my_shared_ptr<TileBlock> placeBlock(std::initializer_list<std::pair<int, int>> cells,
                                        eng::RgbColor color = eng::RgbColor(200, 100, 0))
    {
        return placeFigure(*board, cells, color);
    }

    // A solid rectangle of blocks, each cell a block of its own.
    void placeRectangle(int left, int top, int width, int height)
    {
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x)
                placeFigure(*board, {{x, y}}, eng::RgbColor(200, 100, 0));
    }

    // The engine's clock for `seconds`: actions, then scheduled updates (the filling's).
    void tick(float seconds)
    {
        eng::Director::shared().actionManager().update(seconds);
        eng::Director::shared().scheduler().update(seconds);
        elapsed += seconds;
    }

    // Many small frames, as the game runs.
    void run(float seconds, float frame = 1.0f / 60.0f)
    {
        for (float done = 0.0f; done + frame / 2 < seconds; done += frame)
            tick(frame);
    }

    eng::Scene* scene = nullptr; // retained
    Board* board = nullptr;
    eng::SpriteBatch* blockBatch = nullptr;
    eng::SpriteBatch* markBatch = nullptr;
    Filling* filling = nullptr;
    eng::Node* lineNode = nullptr;
    FillingEvents events;
    double elapsed = 0.0; // seconds ticked so far
};

} // namespace testsupport
