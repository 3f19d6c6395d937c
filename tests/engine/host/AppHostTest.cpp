/*
 * Runs an AppHost through start, frames, background and shutdown and checks the order in which
 * things are torn down. The test scene and application append lines to one log as they launch,
 * change state or are destroyed, so the expected order is a plain list of strings. The fixture
 * owns that log and has to outlive the host, because destructors write to it. Stopping the host
 * detaches the GL context, which the fixture then attaches again.
 */
#include "engine/host/AppHost.h"

#include "engine/base/Application.h"
#include "engine/director/Director.h"
#include "engine/gfx/GlContext.h"
#include "engine/gfx/GlesRenderer.h"
#include "engine/gfx/TextureCache.h"
#include "engine/nodes/Scene.h"
#include "support/HiddenGl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Says, when it goes, whether the application and the GL context were still there.
class WitnessScene : public eng::Scene {
public:
    // Set by hand after creation. The destructor uses it unchecked, so it must be set before the
    // scene can go.
    Log* log = nullptr;
    ~WitnessScene() override
    {
        log->push_back(std::string("scene freed, app ") + (eng::Application::shared() ? "alive" : "gone") +
                       ", gl " + (eng::GlContext::isCurrent() ? "attached" : "detached"));
    }
};

class HostedApp : public eng::Application {
public:
    HostedApp(Log& log, bool launches) : mLog(log), mLaunches(launches) {}
    ~HostedApp() override
    {
        mLog.push_back(std::string("app freed, scene ") + (eng::Director::shared().runningScene() ? "running" : "gone"));
    }
    bool applicationDidFinishLaunching() override
    {
        // The casts give 320x240; std::to_string on a float would add six decimals.
        mLog.push_back("launched at " + std::to_string(static_cast<int>(eng::Director::shared().winSize().width)) +
                       "x" + std::to_string(static_cast<int>(eng::Director::shared().winSize().height)));
        if (!mLaunches)
            return false;
        WitnessScene* scene = eng::create<WitnessScene>();
        // mLog is a reference, so this is the address of the fixture's log and stays valid after
        // the application is freed.
        scene->log = &mLog;
        eng::Director::shared().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { mLog.push_back("background"); }
    void applicationWillEnterForeground() override { mLog.push_back("foreground"); }

private:
    Log& mLog;
    bool mLaunches;
};

class AppHostTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(testsupport::hiddenGlSurface(), nullptr); }
    // A host lets go of the context when it stops; the other tests of this program still draw.
    void TearDown() override { eng::GlContext::attach(sdl::GlSurface::glLoader()); }

    eng::AppHost::Config config(bool launches)
    {
        eng::AppHost::Config c;
        c.glLoader = sdl::GlSurface::glLoader();
        c.pixelWidth = 320;
        c.pixelHeight = 240;
        // The capture of this ties the config to the fixture's lifetime.
        c.createApplication = [this, launches] { return new HostedApp(log, launches); };
        return c;
    }

    Log log;
};

TEST_F(AppHostTest, starts_steps_and_stops_in_one_order)
{
    eng::AppHost host;
    std::string error;
    ASSERT_TRUE(host.start(config(true), error)) << error;
    EXPECT_TRUE(host.isStarted());
    ASSERT_NE(host.renderer(), nullptr);
    EXPECT_EQ(host.renderer()->pixelWidth(), 320);
    EXPECT_EQ(eng::Director::shared().renderer(), host.renderer());
    EXPECT_EQ(eng::Application::shared(), host.application());

    // The director is shared with other tests, so frames are counted from here rather than from
    // zero.
    const unsigned long before = eng::Director::shared().frameCount();
    for (int i = 0; i < 3; ++i)
        host.frame(1.0f / 60.0f);
    EXPECT_EQ(eng::Director::shared().frameCount(), before + 3);
    EXPECT_TRUE(host.wantsFrames());
    host.enterBackground();
    host.enterForeground();

    host.shutdown();
    EXPECT_FALSE(host.isStarted());
    EXPECT_EQ(host.renderer(), nullptr);
    EXPECT_EQ(eng::Director::shared().renderer(), nullptr);
    EXPECT_EQ(eng::TextureCache::shared().size(), 0u);
    EXPECT_FALSE(eng::GlContext::isCurrent()) << "the engine lets go of the host's context last";
    // The scene goes while application and context still exist, then the application. Reversed,
    // the scene would log the application as gone; with the context detached first, GL objects
    // could no longer be deleted.
    EXPECT_EQ(log, (Log{"launched at 320x240", "background", "foreground",
                        "scene freed, app alive, gl attached", "app freed, scene gone"}));
    host.shutdown(); // a second time does nothing
    EXPECT_EQ(log.size(), 5u);
}

TEST_F(AppHostTest, a_start_that_fails_leaves_nothing_running)
{
    eng::AppHost host;
    std::string error;
    EXPECT_FALSE(host.start(config(false), error));
    EXPECT_EQ(error, "the application did not launch");
    EXPECT_FALSE(host.isStarted());
    EXPECT_EQ(host.renderer(), nullptr);
    EXPECT_EQ(eng::Application::shared(), nullptr);
    EXPECT_FALSE(eng::GlContext::isCurrent());

    eng::AppHost::Config noLoader = config(true);
    noLoader.glLoader = nullptr;
    EXPECT_FALSE(host.start(noLoader, error));
    EXPECT_EQ(error, "the host gave no GL loader or no application to start");
    // Just the two lines of the first try: without a loader no second application was launched or
    // freed.
    EXPECT_EQ(log, (Log{"launched at 320x240", "app freed, scene gone"}));
}

} // namespace
