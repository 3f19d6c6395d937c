/*
 * Drives an AppHost on a hidden GL surface from start through frames, touches and resizes to
 * shutdown, and checks what the shared director, application and GL context show at each stage.
 * The scene and application used here write lines into a log owned by the fixture, so a test can
 * compare the order of launches, callbacks and destructors as one list. The director and the GL
 * context are shared by the whole program and outlive a single host. Tests therefore measure
 * counters as differences, put back a changed setting, and attach the context again afterwards.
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

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Says, when it goes, whether the application and the GL context were still there.
class WitnessScene : public eng::Scene {
public:
    // Must be set before the scene can be freed, because the destructor writes through it without
    // a null check.
    Log* log = nullptr;
    ~WitnessScene() override
    {
        log->push_back(std::string("scene freed, app ") + (eng::Application::shared() ? "alive" : "gone") + ", gl " +
                       (eng::GlContext::isCurrent() ? "attached" : "detached"));
    }
};

class HostedApp : public eng::Application {
public:
    // With launches false the application refuses to start before it makes a scene, which gives
    // the failed start its test.
    HostedApp(Log& log, bool launches) : mLog(log), mLaunches(launches) {}
    ~HostedApp() override
    {
        mLog.push_back(std::string("app freed, scene ") +
                       (eng::Director::shared().runningScene() ? "running" : "gone"));
    }
    bool applicationDidFinishLaunching() override
    {
        // Logged before the launch is refused, so a failed start leaves this line too. The casts
        // to int make the size print as 320x240, without decimals.
        mLog.push_back("launched at " + std::to_string(static_cast<int>(eng::Director::shared().winSize().width)) +
                       "x" + std::to_string(static_cast<int>(eng::Director::shared().winSize().height)));
        if (!mLaunches)
            return false;
        WitnessScene* scene = eng::create<WitnessScene>();
        scene->log = &mLog;
        eng::Director::shared().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { mLog.push_back("background"); }
    void applicationWillEnterForeground() override { mLog.push_back("foreground"); }
    void applicationDidChangeWindowSize(float diagonalInches) override
    {
        const eng::Size size = eng::Director::shared().winSize();
        char line[64];
        // %g drops trailing zeros and rounds to six digits, so 240.0f prints as 240 and 7.6f as
        // 7.6, which the expected log lines rely on.
        std::snprintf(line, sizeof line, "resized to %gx%g, diagonal %g", static_cast<double>(size.width),
                      static_cast<double>(size.height), static_cast<double>(diagonalInches));
        mLog.push_back(line);
    }

private:
    // Refers to the fixture's log, which outlives a host declared in a test body, so the
    // destructor can still write to it.
    Log& mLog;
    bool mLaunches;
};

class AppHostTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no host starts without a GL surface.
    void SetUp() override { ASSERT_NE(testsupport::hiddenGlSurface(), nullptr); }
    // A host lets go of the context when it stops; the other tests of this program still draw.
    void TearDown() override { eng::GlContext::attach(sdl::GlSurface::glLoader()); }

    eng::AppHost::Config config(bool launches)
    {
        eng::AppHost::Config c;
        c.glLoader = sdl::GlSurface::glLoader();
        c.pixelWidth = 320;
        c.pixelHeight = 240;
        // Makes a new application at each start. The host takes it over: the tests expect its "app
        // freed" line after a shutdown and after a refused launch alike.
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

    // The director is shared between tests, so its count need not start at 0 and only the
    // difference is checked.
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
    // GL objects can be deleted only while their context is there, so the scene has to go first,
    // with GL still attached and the application alive. By the time the application is freed, the
    // director must have no running scene.
    EXPECT_EQ(log, (Log{"launched at 320x240", "background", "foreground", "scene freed, app alive, gl attached",
                        "app freed, scene gone"}));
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

    // This application would launch, so the missing loader is the one reason left to refuse. The
    // log checked below gains no second "launched" line, which shows that the host refuses before
    // it creates an application.
    eng::AppHost::Config noLoader = config(true);
    noLoader.glLoader = nullptr;
    EXPECT_FALSE(host.start(noLoader, error));
    EXPECT_EQ(error, "the host gave no GL loader or no application to start");
    EXPECT_EQ(log, (Log{"launched at 320x240", "app freed, scene gone"}));
}

TEST_F(AppHostTest, the_game_clock_follows_the_wall_clock_at_any_frame_rate_and_draws_once_a_step_at_most)
{
    struct Case {
        double hz;
        // At 30 Hz the 300 frames are the limit, though each runs two steps. At 144 Hz the steps
        // are: ten seconds hold 600, and one more may fall due because the clock starts half a
        // step in and the last frame runs slightly past the end.
        long drawnAtMost; // in the ten seconds
    };
    // 144 frames a second still draw only when a step ran: the frames between show nothing new.
    for (const Case c : {Case{30.0, 300}, Case{60.0, 600}, Case{144.0, 601}}) {
        SCOPED_TRACE(std::to_string(c.hz) + " frames a second");
        eng::AppHost host;
        std::string error;
        ASSERT_TRUE(host.start(config(true), error)) << error;
        int stepsSeen = 0;
        host.setStepHooks(nullptr, [&] { ++stepsSeen; });
        // Total time carries on from the host of the previous case, so the game time is taken from
        // here.
        const double startTime = eng::Director::shared().totalTime();
        double wall = 0.0;
        for (long frame = 0; wall < 10.0; ++frame) {
            // The jitter peaks at 1.5 ms, well below the shortest interval of 6.9 ms at 144 Hz, so
            // an interval is never negative.
            const double interval = 1.0 / c.hz + 0.0015 * std::sin(frame * 0.9); // a busy machine's jitter
            wall += interval;
            host.frame(interval);
        }
        EXPECT_NEAR(eng::Director::shared().totalTime() - startTime, wall, wall * 0.02);
        const eng::FrameStats::Summary stats = host.stats().summary();
        EXPECT_EQ(stats.steps, stepsSeen);
        EXPECT_NEAR(stats.realSeconds, wall, 1e-6);
        EXPECT_LE(stats.drawn, c.drawnAtMost);
        EXPECT_GE(stats.drawn, std::min(c.drawnAtMost, 600L) - 2);
        // Draws cannot come faster than steps, hence the cap at 60. At 144 Hz a step falls due
        // after two or three frames, 13.9 or 20.8 ms, so the median cannot sit exactly on 16.7 and
        // needs the slack.
        EXPECT_NEAR(stats.p50Ms, 1000.0 / std::min(c.hz, 60.0), 3.0);
        host.shutdown();
    }
}

TEST_F(AppHostTest, a_stall_is_not_played_at_speed_and_input_is_drawn_without_waiting_for_a_step)
{
    eng::AppHost host;
    std::string error;
    ASSERT_TRUE(host.start(config(true), error)) << error;
    EXPECT_TRUE(host.frame(0.0).drawn) << "the first frame shows the stage";
    EXPECT_FALSE(host.frame(0.001).drawn) << "no step, no input: nothing to draw";
    // Five seconds owe 300 steps but only the bound is run. The ordinary frame after it runs a
    // single step, so the rest was dropped and not carried over.
    EXPECT_EQ(host.frame(5.0).steps, eng::StepClock::kMaxStepsPerFrame);
    EXPECT_EQ(host.frame(1.0 / 60.0).steps, 1);
    host.touches(eng::TouchPhase::Began, {eng::TouchInput{1, eng::Point(10.0f, 10.0f)}});
    const eng::AppHost::FrameResult afterTouch = host.frame(0.0);
    EXPECT_EQ(afterTouch.steps, 0);
    EXPECT_TRUE(afterTouch.drawn);

    // Where the director skips unchanged frames, a step that changes nothing draws nothing.
    eng::Director::shared().setSkipsUnchangedFrames(true);
    // Takes up whatever the touch and the earlier steps left to draw, so that the next frame has a
    // step but no change. Its own result is not checked.
    host.frame(1.0 / 60.0);
    const eng::AppHost::FrameResult unchanged = host.frame(1.0 / 60.0);
    EXPECT_EQ(unchanged.steps, 1);
    EXPECT_FALSE(unchanged.drawn);
    EXPECT_GE(host.stats().summary().skippedUnchanged, 1);
    // The setting lives in the shared director and would reach later tests. The checks above are
    // EXPECTs, which carry on after a failure, so this line is still reached.
    eng::Director::shared().setSkipsUnchangedFrames(false);
}

TEST_F(AppHostTest, a_new_size_reaches_the_renderer_the_director_and_the_application_and_is_drawn_next)
{
    eng::AppHost host;
    std::string error;
    ASSERT_TRUE(host.start(config(true), error)) << error;
    // Uses up the draw that a first frame makes anyway, so the draw checked after the resize can
    // only come from the new size.
    host.frame(0.0);
    log.clear();

    EXPECT_TRUE(host.resize(240, 320));
    EXPECT_EQ(host.renderer()->pixelWidth(), 240);
    EXPECT_EQ(host.renderer()->pixelHeight(), 320);
    EXPECT_EQ(eng::Director::shared().winSize(), eng::Size(240.0f, 320.0f));
    EXPECT_EQ(host.stats().summary().resizes, 0) << "counted once it is on screen";
    EXPECT_TRUE(host.frame(0.0).drawn) << "the new layout is drawn without waiting for a step";
    EXPECT_EQ(host.stats().summary().resizes, 1);
    EXPECT_GE(host.stats().summary().lastResizeMs, 0.0);

    // Not a window (a minimised one may say 0x0), or the size it has: nothing happens.
    EXPECT_FALSE(host.resize(0, 320));
    EXPECT_FALSE(host.resize(240, -1));
    EXPECT_FALSE(host.resize(240, 320));
    // The same pixels on another display still count.
    EXPECT_TRUE(host.resize(240, 320, 7.6f));
    // Two lines for five calls: the three refused sizes never reached the application.
    EXPECT_EQ(log, (Log{"resized to 240x320, diagonal 0", "resized to 240x320, diagonal 7.6"}));

    host.shutdown();
    EXPECT_FALSE(host.resize(640, 480)) << "a stopped host has nothing to size";
}

} // namespace
