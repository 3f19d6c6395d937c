/*
 * Gives director tests a clean start: the one shared director is reset and its renderer removed
 * before and after each test. Time passes just when a test calls frames, which runs the main loop
 * with a chosen step and never waits on a clock. Scenes write their hooks to the fixture's log,
 * and takeLog reads and empties it, so each check sees what happened since the one before.
 */
#pragma once

// The real director on a 480 x 320 window, scenes that log their hooks, and a renderer that
// records what a frame draws.

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/gfx/Renderer.h"
#include "engine/nodes/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct HookLog {
    std::vector<std::string> lines;
    std::string joined() const
    {
        std::string all;
        for (const std::string& line : lines)
            all += (all.empty() ? "" : " ") + line;
        return all;
    }
};

class LoggedScene : public eng::Scene {
public:
    // The scene comes back autoreleased, so it has to be given to the director before the pool
    // drains. The log is set after construction and note does not test it for null, so no hook may
    // run before that.
    static LoggedScene* create(const std::string& name, HookLog* log)
    {
        LoggedScene* scene = eng::create<LoggedScene>();
        scene->mName = name;
        scene->mLog = log;
        return scene;
    }
    // Each hook calls the base version first, so a line in the log means the base work is done.
    void onEnter() override { eng::Scene::onEnter(), note("enter"); }
    void onEnterTransitionDidFinish() override { eng::Scene::onEnterTransitionDidFinish(), note("finish"); }
    void onExit() override { eng::Scene::onExit(), note("exit"); }
    void cleanup() override { eng::Scene::cleanup(), note("cleanup"); }

private:
    void note(const char* hook) { mLog->lines.push_back(mName + "." + hook); }
    std::string mName;
    HookLog* mLog = nullptr;
};

// Colours are kept in drawing order, so rects.back() is the one drawn last. They are cleared when
// a frame begins, not when it ends, so a test can read them after the loop returns.
struct RecordingRenderer : eng::Renderer {
    int frames = 0;
    std::vector<eng::RgbaColor> rects; // of the last frame
    void beginFrame() override { ++frames, rects.clear(); }
    void endFrame() override {}
    void drawSolidRect(const eng::AffineTransform&, const eng::Rect&, const eng::RgbaColor& color) override
    {
        rects.push_back(color);
    }
    int drawCallsLastFrame() const override { return static_cast<int>(rects.size()); }
};

class DirectorFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override
    {
        eng::Director& d = eng::Director::shared();
        d.reset();
        d.setRenderer(nullptr);
        d.setWinSize(eng::Size(480.0f, 320.0f));
    }
    void TearDown() override
    {
        // The log is a fixture member and outlives this call, so hooks that run during the reset
        // still have a place to write.
        eng::Director::shared().reset();
        eng::Director::shared().setRenderer(nullptr);
    }

    static void frames(int n, float dt = kFrame)
    {
        for (int i = 0; i < n; ++i)
            eng::Director::shared().mainLoop(dt);
    }
    // The hooks logged since the last call.
    std::string takeLog()
    {
        std::string all = log.joined();
        log.lines.clear();
        return all;
    }

    eng::Director& director = eng::Director::shared();
    HookLog log;
};
