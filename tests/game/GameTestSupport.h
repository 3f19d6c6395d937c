#pragma once

// Shared set-up of the game-play tests: the hidden GL window (fonts and pictures need a
// context), the generated assets, a window size that picks the 60-pixel resource set, and the
// saved settings in a scratch folder of their own.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameContainer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/store/KeyValueStore.h"
#include "support/HiddenGl.h"
#include "support/ScratchDir.h"

class GameNodeTest : public ::testing::Test {
protected:
    static constexpr int kWinWidth = 800;
    static constexpr int kWinHeight = 480;

    static void SetUpTestSuite()
    {
        eng::FileUtils::shared().setDataDir(testsupport::scratchDir("game-settings"));
        ASSERT_TRUE(eng::KeyValueStore::shared().reopen());
    }

    static void TearDownTestSuite() { eng::KeyValueStore::shared().close(); }

    void SetUp() override
    {
        ASSERT_NE(testsupport::hiddenGlSurface(kWinWidth, kWinHeight), nullptr)
            << "no GLES 1.1 context; run under SDL_VIDEODRIVER=offscreen";
        eng::Director::shared().setWinSize(eng::Size(kWinWidth, kWinHeight));
        GameContainer::singleton()->isPaused = false;
    }

    void TearDown() override
    {
        for (eng::Ref* held : mHeld)
            held->release();
        mHeld.clear();
        GameContainer::singleton()->isPaused = false;
        eng::AutoreleasePool::shared().drain();
    }

    // Keeps an autoreleased object alive until the end of the test.
    template <class T>
    T* hold(T* object)
    {
        if (object) {
            object->retain();
            mHeld.push_back(object);
        }
        return object;
    }

private:
    std::vector<eng::Ref*> mHeld;
};
