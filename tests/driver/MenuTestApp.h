/*
 * Puts up one screen for a test to drive and writes what reaches it into a Record that the test
 * owns. Launching the application builds a scene, adds the layer and hands the scene to the
 * Director; from then on input call-backs, item taps and lifecycle calls change the same Record. A
 * TestAssets object has to exist before the launch, because the labels look up test.fnt in the
 * asset root it sets.
 */
#pragma once

// A tiny application for driving: one screen with a colour background, a label, a menu with an
// enabled and a disabled item, and a layer that records every touch, key and lifecycle call.
// Its font is written by the test into a temporary asset root (A-Z, 0-9 and space, solid glyphs).

#include "engine/base/Application.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/gfx/Image.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemLabel.h"
#include "engine/nodes/LabelBitmap.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Touch.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace menutest {

// Background colour of the screen, for pixel probes.
constexpr eng::RgbColor kBackground{30, 60, 90};

// One call-back gives one entry, so fingers reported together share an entry and keep their order.
struct TouchRecord {
    eng::TouchPhase phase;
    std::vector<eng::Point> glLocations;
};

// The application and the layer hold this by reference, so it must outlive both.
struct Record {
    // GO adds 1 and OFF adds 100: a value of 1 means one tap on GO, while 101 means the disabled
    // item fired as well.
    int goTaps = 0;
    std::vector<TouchRecord> touches;
    std::vector<eng::Key> keys;
    std::vector<std::string> lifecycle;
};

// Writes "test.fnt" and its page into `dir`.
inline void writeFont(const std::string& dir)
{
    // The 6 by 10 opaque white block in the corner of the page is the picture of every visible
    // glyph.
    eng::Image page(16, 16);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 6; ++x) {
            std::uint8_t* p = page.pixel(x, y);
            p[0] = p[1] = p[2] = p[3] = 255;
        }
    std::string error;
    // A failed assertion returns from this function only: test.fnt is then not written, and the
    // caller carries on.
    ASSERT_TRUE(page.savePng(dir + "/test_0.png", error)) << error;
    std::ofstream font(dir + "/test.fnt");
    font << "info face=\"Test\" size=12\n"
         << "common lineHeight=12 base=10 scaleW=16 scaleH=16 pages=1\n"
         << "page id=0 file=\"test_0.png\"\n"
         << "chars count=37\n";
    // An advance of 7 for a width of 6 leaves a one-pixel gap between letters. Together with the
    // space below, the 26 letters and 10 digits make the 37 of the count line.
    for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"))
        font << "char id=" << int(c) << " x=0 y=0 width=6 height=10 xoffset=0 yoffset=1 xadvance=7 page=0\n";
    // The space has no pixels and only moves the pen on by 4.
    font << "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=4 page=0\n";
}

class MenuTestLayer : public eng::Layer {
public:
    // Returns null when init fails, after giving up the new object's own reference. On success
    // that reference goes to the autorelease pool, so the caller must add the layer to a parent or
    // retain it.
    static MenuTestLayer* create(Record& record)
    {
        auto* layer = new MenuTestLayer(record);
        if (!layer->init()) {
            layer->release();
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }

    bool init() override
    {
        if (!Layer::init())
            return false;
        const eng::Size win = eng::Director::shared().winSize();
        addChild(eng::LayerColor::create(eng::RgbaColor(kBackground, 255)), -1);
        mStatus = eng::LabelBitmap::create("READY", "test.fnt");
        // Without its font the label is null; failing here makes create return null and the launch
        // report false.
        if (!mStatus)
            return false;
        mStatus->setPosition(win.width / 2, win.height * 0.8f);
        addChild(mStatus);

        // The call-back changes the count and the visible text, so a tap can be checked in the
        // Record and on the screen.
        eng::MenuItemLabel* go =
            eng::MenuItemLabel::create(eng::LabelBitmap::create("GO", "test.fnt"), [this](eng::MenuItem*) {
                ++mRecord.goTaps;
                mStatus->setString("GONE");
            });
        eng::MenuItemLabel* off = eng::MenuItemLabel::create(eng::LabelBitmap::create("OFF", "test.fnt"),
                                                             [this](eng::MenuItem*) { mRecord.goTaps += 100; });
        off->setEnabled(false);
        eng::Menu* menu = eng::Menu::create({go, off});
        menu->alignItemsVerticallyWithPadding(20);
        addChild(menu);

        // The touch and key overrides below are called only once these two switches are on.
        setTouchEnabled(true);
        setKeypadEnabled(true);
        return true;
    }

    void onTouchesBegan(const std::vector<eng::Touch*>& t) override { note(eng::TouchPhase::Began, t); }
    void onTouchesMoved(const std::vector<eng::Touch*>& t) override { note(eng::TouchPhase::Moved, t); }
    void onTouchesEnded(const std::vector<eng::Touch*>& t) override { note(eng::TouchPhase::Ended, t); }
    void onTouchesCancelled(const std::vector<eng::Touch*>& t) override { note(eng::TouchPhase::Cancelled, t); }
    void onKeyBack() override { mRecord.keys.push_back(eng::Key::Back); }
    void onKeyMenu() override { mRecord.keys.push_back(eng::Key::Menu); }

private:
    explicit MenuTestLayer(Record& record) : mRecord(record) {}

    // Copies the locations out of the touches, so the Record keeps no pointer to a Touch after the
    // call-back returns.
    void note(eng::TouchPhase phase, const std::vector<eng::Touch*>& touches)
    {
        TouchRecord entry{phase, {}};
        for (const eng::Touch* touch : touches)
            entry.glLocations.push_back(touch->location());
        mRecord.touches.push_back(entry);
    }

    Record& mRecord;
    eng::LabelBitmap* mStatus = nullptr; // a child of this layer
};

class MenuTestApp : public eng::Application {
public:
    explicit MenuTestApp(Record& record) : mRecord(record) {}

    // Returns false before any scene is run if the layer could not be built.
    bool applicationDidFinishLaunching() override
    {
        eng::Scene* scene = eng::Scene::create();
        MenuTestLayer* layer = MenuTestLayer::create(mRecord);
        if (!layer)
            return false;
        scene->addChild(layer);
        eng::Director::shared().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override
    {
        mRecord.lifecycle.push_back("background");
        eng::Director::shared().stopAnimation();
    }
    void applicationWillEnterForeground() override
    {
        mRecord.lifecycle.push_back("foreground");
        eng::Director::shared().startAnimation();
    }

private:
    Record& mRecord;
};

// A temporary asset root holding the test font, restored to the usual search afterwards.
class TestAssets {
public:
    // The font is written before the root is switched, so lookups never see the directory without
    // it.
    TestAssets()
    {
        mDir = testsupport::scratchDir("driver-assets");
        writeFont(mDir);
        eng::FileUtils::shared().setAssetRoot(mDir);
    }
    ~TestAssets()
    {
        // The root is reset first, so FileUtils does not point at a directory that is already
        // gone.
        eng::FileUtils::shared().setAssetRoot("");
        testsupport::removeTree(mDir);
    }
    const std::string& dir() const { return mDir; }

private:
    std::string mDir;
};

} // namespace menutest
