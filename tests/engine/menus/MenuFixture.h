#pragma once

// A running scene on a 480 x 320 window and touches sent the way the platform sends them.

#include <gtest/gtest.h>

#include <vector>

#include "engine/director/Director.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItem.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"

namespace menutest {

constexpr float kWidth = 480.0f;
constexpr float kHeight = 320.0f;
constexpr float kFrame = 1.0f / 60.0f;

// A standard layer below the menus that records the touches nobody claimed.
class TouchRecorder : public eng::Layer {
public:
    bool init() override
    {
        if (!eng::Layer::init())
            return false;
        setTouchEnabled(true);
        return true;
    }
    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override { began += static_cast<int>(touches.size()); }
    int began = 0;
};

class MenuFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::Director& director = eng::Director::shared();
        director.reset();
        director.setWinSize(eng::Size(kWidth, kHeight));
        scene = eng::Scene::create();
        recorder = eng::create<TouchRecorder>();
        scene->addChild(recorder);
        director.runWithScene(scene);
        director.mainLoop(kFrame);
    }
    void TearDown() override { eng::Director::shared().reset(); }

    // An item of the given size whose activations are counted in `hits`.
    eng::MenuItem* item(float w, float h, int* hits)
    {
        eng::MenuItem* it = eng::MenuItem::create([hits](eng::MenuItem*) { ++*hits; });
        it->setContentSize(eng::Size(w, h));
        return it;
    }

    eng::Menu* addMenu(std::initializer_list<eng::MenuItem*> items)
    {
        eng::Menu* menu = eng::Menu::create(items);
        scene->addChild(menu);
        return menu;
    }

    // (x, y) in GL space: origin bottom-left.
    void touch(eng::TouchPhase phase, float x, float y, int id = 1)
    {
        eng::TouchInput input;
        input.id = id;
        input.viewLocation = eng::Point(x, kHeight - y);
        eng::Director::shared().handleTouches(phase, {input});
    }
    void tap(float x, float y)
    {
        touch(eng::TouchPhase::Began, x, y);
        touch(eng::TouchPhase::Ended, x, y);
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            eng::Director::shared().mainLoop(kFrame);
    }

    eng::Scene* scene = nullptr;
    TouchRecorder* recorder = nullptr;
};

} // namespace menutest
