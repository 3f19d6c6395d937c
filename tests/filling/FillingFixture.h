#pragma once

#include "app/GameContainer.h"
#include "board/Board.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/files/FileUtils.h"
#include "engine/store/KeyValueStore.h"
#include "filling/Filling.h"
#include "filling/IOnFillingCallback.h"
#include "model/FillBlockBox.h"

#include "support/HiddenGl.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Keeps a copy of every filling reported as created.
struct FillingRecorder : IOnFillingCallback {
    std::vector<FillBlockBox> created;
    void onFilledBlockCreated(FillBlockBox const& fill) override { created.push_back(fill); }
    void onFilledBlockRemoved(FillBlockBox&, bool& removedAll) override { removedAll = false; }
    void onRemoveAllFragments() override {}
};

// "left,top widthxheight", the way the tests name rectangles.
inline std::string boxText(const BoundingBox& box)
{
    return std::to_string(box.left) + "," + std::to_string(box.top) + " " + std::to_string(box.width) + "x" +
           std::to_string(box.height);
}

// A board drawn as text and a filling scanning it. In the pictures 'X' is a block, '.' a free
// tile and 'o' no tile; row 0 is the top row. The saved settings live in a fresh directory.
class FillingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        eng::FileUtils::shared().setDataDir(testsupport::scratchDir("filling"));
        ASSERT_TRUE(eng::KeyValueStore::shared().reopen());
    }

    static void TearDownTestSuite() { eng::KeyValueStore::shared().close(); }

    void SetUp() override
    {
        board = new Board();
        board->mTileSize = 60.0f;
        board->mWinSize = eng::Size(800.0f, 480.0f);
        filling = Filling::fillingNode();
        ASSERT_NE(filling, nullptr);
        filling->retain();
        eng::AutoreleasePool::shared().drain();
        // The way the game wires it; the frame batch and labels need the hidden GL window.
        ASSERT_NE(testsupport::hiddenGlSurface(), nullptr)
            << "no GLES 1.1 context; run under SDL_VIDEODRIVER=offscreen";
        ASSERT_TRUE(filling->initialize(board, nullptr, &recorder));
        eng::AutoreleasePool::shared().drain();
        GameContainer::singleton()->multiplier = 1;
    }

    void TearDown() override
    {
        filling->release();
        board->release();
        // The frames and labels the scans made were handed to the pool.
        eng::AutoreleasePool::shared().drain();
    }

    void draw(const std::vector<const char*>& rows)
    {
        const int height = static_cast<int>(rows.size());
        const int width = static_cast<int>(std::string(rows.front()).size());
        board->setBoardDimensions(width, height);
        int y = 0;
        for (const char* row : rows) {
            for (int x = 0; x < width; ++x) {
                const char c = row[x];
                board->mTileStates[x][y] = c == 'X' ? TILE_BLOCK : c == '.' ? TILE_FREE : TILE_NONE;
            }
            ++y;
        }
    }

    // Turns the cells of the rectangle into blocks, the way accepted figures do.
    void placeBlocks(int left, int top, int width, int height)
    {
        for (int x = left; x < left + width; ++x)
            for (int y = top; y < top + height; ++y)
                board->mTileStates[x][y] = TILE_BLOCK;
    }

    std::vector<std::string> fillings() const
    {
        std::vector<std::string> texts;
        for (const FillBlockBox& fill : filling->mFillings)
            texts.push_back(boxText(fill));
        return texts;
    }

    // The fillings reported as created, in the order they were reported.
    std::vector<std::string> reported() const
    {
        std::vector<std::string> texts;
        for (const FillBlockBox& made : recorder.created)
            texts.push_back(boxText(made));
        return texts;
    }

    Board* board = nullptr;
    Filling* filling = nullptr;
    FillingRecorder recorder;
};
