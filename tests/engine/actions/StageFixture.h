#pragma once

// A running scene with one plain node on it; frames go through the real director.

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"

#include <gtest/gtest.h>

#include <cmath>

class StageFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::Director& director = eng::Director::shared();
        director.reset();
        director.setRenderer(nullptr);
        director.setWinSize(eng::Size(480.0f, 320.0f));
        scene = eng::Scene::create();
        node = eng::Node::create();
        node->setPosition(10.0f, 20.0f);
        scene->addChild(node);
        director.runWithScene(scene);
        // From here on the scene and the node live through their owners alone.
        eng::AutoreleasePool::shared().drain();
    }

    void TearDown() override { eng::Director::shared().reset(); }

    // Runs frames of `dt` until `seconds` have passed (the last frame may be shorter).
    static void advance(float seconds, float dt = 0.125f)
    {
        int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i)
            eng::Director::shared().mainLoop(dt);
    }

    eng::Scene* scene = nullptr;
    eng::Node* node = nullptr;
};
