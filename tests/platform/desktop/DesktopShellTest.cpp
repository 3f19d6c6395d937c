// The window loop on SDL's offscreen video driver: events pushed into SDL's queue play the part
// of the window system.

#include "platform/desktop/DesktopShell.h"

#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Touch.h"

#include "support/ScratchDir.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Log {
    std::vector<std::string> lines;
};

void pushWindowEvent(Uint8 what)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    SDL_PushEvent(&event);
}

void pushLeftClick(int x, int y)
{
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
    event.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&event);
}

// Counts frames; on frame 2 clicks, on frame 4 leaves for the background (an SDL timer brings
// the app back a little later, from its own thread, as the window system would), and ends the
// director on frame 8.
class ScriptedLayer : public eng::Layer {
public:
    explicit ScriptedLayer(Log& log) : mLog(log) {}

    bool init() override
    {
        if (!Layer::init())
            return false;
        setTouchEnabled(true);
        scheduleUpdate();
        return true;
    }

    void update(float) override
    {
        ++mFrames;
        if (mFrames == 2)
            pushLeftClick(30, 40);
        if (mFrames == 4) {
            pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
            SDL_AddTimer(
                150,
                [](Uint32, void*) -> Uint32 {
                    pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
                    return 0;
                },
                nullptr);
        }
        if (mFrames == 8)
            eng::Director::shared().end();
    }

    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override { note("began", touches); }
    void onTouchesEnded(const std::vector<eng::Touch*>& touches) override { note("ended", touches); }

    int frames() const { return mFrames; }

private:
    void note(const char* phase, const std::vector<eng::Touch*>& touches)
    {
        const eng::Point at = touches.front()->locationInView();
        mLog.lines.push_back(std::string(phase) + " " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)));
    }

    Log& mLog;
    int mFrames = 0;
};

class ScriptedApp : public eng::Application {
public:
    explicit ScriptedApp(Log& log) : mLog(log) {}

    bool applicationDidFinishLaunching() override
    {
        mLayer = new ScriptedLayer(mLog);
        mLayer->init();
        mLayer->autorelease();
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(mLayer);
        eng::Director::shared().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override
    {
        mLog.lines.push_back("background at frame " + std::to_string(mLayer->frames()));
        eng::Director::shared().stopAnimation();
    }
    void applicationWillEnterForeground() override
    {
        mLog.lines.push_back("foreground at frame " + std::to_string(mLayer->frames()));
        eng::Director::shared().startAnimation();
    }

private:
    Log& mLog;
    ScriptedLayer* mLayer = nullptr; // owned by the scene
};

TEST(DesktopShell, runs_frames_delivers_input_sleeps_in_the_background_and_quits_when_the_director_ends)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0) << SDL_GetError();
    Log log;
    desktop::DesktopShell::Boot boot;
    boot.createApplication = [&log] { return new ScriptedApp(log); };
    desktop::LaunchOptions options;
    options.width = 320;
    options.height = 240;

    const Uint32 start = SDL_GetTicks();
    EXPECT_EQ(desktop::DesktopShell(boot).run(options), 0);
    EXPECT_GE(SDL_GetTicks() - start, 150u) << "the loop waited for the app to come back";
    // Nothing ran while the app was away: it came back on the frame it left.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"began 30,40", "ended 30,40", "background at frame 4",
                                                   "foreground at frame 4"}));
    SDL_QuitSubSystem(SDL_INIT_TIMER);
}

TEST(DesktopShell, a_recording_window_steps_fixed_frames_and_writes_its_input_with_the_frames_between)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0) << SDL_GetError();
    Log log;
    desktop::DesktopShell::Boot boot;
    boot.createApplication = [&log] { return new ScriptedApp(log); };
    desktop::LaunchOptions options;
    options.width = 320;
    options.height = 240;
    options.diagonalInches = 4.7f;
    options.hasSeed = true;
    options.seed = 77;
    options.recordPath = testsupport::scratchDir("shell-record") + "/run.tessarix";
    // What an earlier window of this process left in SDL's queue is not this run's input.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

    EXPECT_EQ(desktop::DesktopShell(boot).run(options), 0);
    std::ifstream file(options.recordPath);
    std::ostringstream script;
    script << file.rdbuf();
    // The first frame runs before any event, as the driver's boot frame does, and is not written;
    // the click comes before frame 3, the trip away after frame 4, and frames 5 to 9 end the run
    // (the director ends on frame 8, and the frame after it lets the scenes go).
    EXPECT_EQ(script.str(), "# tessarix recording: replay with tessarix --headless --script FILE\n"
                            "window 320x240 4.7\n"
                            "seed 77\n"
                            "frames 1\n"
                            "touch began 0:30,40\n"
                            "touch ended 0:30,40\n"
                            "frames 2\n"
                            "background\n"
                            "foreground\n"
                            "frames 5\n");
    SDL_QuitSubSystem(SDL_INIT_TIMER);
}

// Ends the director after a number of frames.
class FrameCountApp : public eng::Application {
public:
    explicit FrameCountApp(int frames) : mFrames(frames) {}

    bool applicationDidFinishLaunching() override
    {
        eng::Scene* scene = eng::Scene::create();
        scene->schedule(
            [this](float) {
                if (--mFrames == 0)
                    eng::Director::shared().end();
            },
            0.0f, "count");
        eng::Director::shared().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

private:
    int mFrames;
};

TEST(DesktopShell, the_window_holds_the_fps_cap_while_the_game_keeps_the_wall_clock)
{
    // The offscreen driver's swap never waits for a display, so only the loop's own pacing can
    // hold 20 frames a second; the game still steps 60 times a second, so its 36 steps take
    // 0.6 s of wall time however few frames show them.
    desktop::DesktopShell::Boot boot;
    boot.createApplication = [] { return new FrameCountApp(36); };
    desktop::LaunchOptions options;
    options.width = 160;
    options.height = 120;
    options.fpsCap = 20;
    options.stats = true;
    std::string statsLine;
    const eng::LogSink previous = eng::setLogSink([&](eng::LogLevel, const std::string& line) {
        if (line.find("frames: ") != std::string::npos)
            statsLine = line;
    });

    const Uint32 start = SDL_GetTicks();
    EXPECT_EQ(desktop::DesktopShell(boot).run(options), 0);
    const Uint32 elapsed = SDL_GetTicks() - start;
    eng::setLogSink(previous);
    EXPECT_GE(elapsed, 550u);
    int drawn = 0, steps = 0;
    ASSERT_EQ(std::sscanf(statsLine.c_str(), "tessarix: frames: %d drawn, %*d skipped as unchanged, %d steps in",
                          &drawn, &steps),
              2)
        << statsLine;
    EXPECT_LE(drawn, static_cast<int>(elapsed / 50) + 2) << statsLine;
    EXPECT_GE(steps, 36) << statsLine;
}

// A layer with nothing scheduled: once on stage, nothing can change until a touch. A touch turns
// it over (a change to draw) and the second one quits.
class StillLayer : public eng::Layer {
public:
    bool init() override
    {
        if (!Layer::init())
            return false;
        setTouchEnabled(true);
        return true;
    }
    void onTouchesBegan(const std::vector<eng::Touch*>&) override
    {
        ++touches;
        setRotation(rotation() + 90.0f);
        if (touches == 2)
            eng::Director::shared().end();
    }
    int touches = 0;
};

class StillApp : public eng::Application {
public:
    bool applicationDidFinishLaunching() override
    {
        eng::Scene* scene = eng::Scene::create();
        StillLayer* layer = new StillLayer();
        layer->init();
        layer->autorelease();
        scene->addChild(layer);
        eng::Director::shared().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

TEST(DesktopShell, a_settled_stage_sleeps_until_input_and_draws_it_at_once)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0) << SDL_GetError();
    desktop::DesktopShell::Boot boot;
    boot.createApplication = [] { return new StillApp(); };
    desktop::LaunchOptions options;
    options.width = 160;
    options.height = 120;
    options.stats = true;
    std::string statsLine;
    const eng::LogSink previous = eng::setLogSink([&](eng::LogLevel, const std::string& line) {
        if (line.find("frames: ") != std::string::npos)
            statsLine = line;
    });
    // Two clicks, 0.4 s and 0.8 s in, from SDL's timer thread as the window system would send them.
    const auto click = [](Uint32, void*) -> Uint32 {
        pushLeftClick(20, 20);
        return 400;
    };
    const SDL_TimerID timer = SDL_AddTimer(400, click, nullptr);
    EXPECT_EQ(desktop::DesktopShell(boot).run(options), 0);
    SDL_RemoveTimer(timer);
    eng::setLogSink(previous);
    SDL_QuitSubSystem(SDL_INIT_TIMER);

    int drawn = 0, steps = 0;
    ASSERT_EQ(std::sscanf(statsLine.c_str(), "tessarix: frames: %d drawn, %*d skipped as unchanged, %d steps in",
                          &drawn, &steps),
              2)
        << statsLine;
    // The first picture and one per click: 0.8 s at 60 frames a second would be 48.
    EXPECT_LE(drawn, 4) << statsLine;
    EXPECT_GE(drawn, 3) << "each click drew in the frame after it: " << statsLine;
    EXPECT_LT(steps, 20) << "the idle loop slept instead of stepping: " << statsLine;
}

} // namespace
