#pragma once

// AppHost: start-up, the frame step and shutdown of the application, in one order for every
// shell (the desktop window, the headless driver, the Android entry points).
// Implements: handing the host's GL context to the engine, the renderer sized to the drawable,
// the director reset and sized, the audio journal cleared, the application created and launched;
// the game advanced in whole simulation steps of 1/60 s from the real time between the host's
// frames (StepClock), with the host's hooks around every step, and drawn at most once per frame,
// only when something may look different; frame statistics; input and lifecycle passed on; a new
// drawable size at any time, laid out by the application at once and timed to its first frame;
// shutdown that frees scenes and the application while the GL context still exists, then
// textures, then the renderer.
// Does not implement: windows, GL contexts, event loops, frame pacing (the host's), buffer swaps.
// Depends on: GlContext (the host's loader), GlesRenderer, Director, Application, TextureCache,
// AudioEngine. No window library: a host without SDL can use it.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/director/Key.h"
#include "engine/director/TouchInput.h"
#include "engine/gfx/GlContext.h"
#include "engine/host/FrameStats.h"
#include "engine/host/StepClock.h"

namespace eng {

class Application;
class GlesRenderer;

class AppHost {
public:
    struct Config {
        // Looks GL entry points up in the host's context, which is current when start() runs.
        GlProcLoader glLoader = nullptr;
        // The drawable in pixels.
        int pixelWidth = 0;
        int pixelHeight = 0;
        // A new application object; its constructor makes it the shared one. The host owns it.
        std::function<Application*()> createApplication;
        // Called before and after every simulation step (an autoplayer's touches, a recorder
        // counting steps); may be empty.
        std::function<void()> beforeStep;
        std::function<void()> afterStep;
        // The pointer is a mouse (a desktop window), not fingers: published to the game through
        // Director::pointerIsMouse before the application starts.
        bool pointerIsMouse = false;
    };

    // What one frame did.
    struct FrameResult {
        int steps = 0;
        bool drawn = false; // the host swaps only then
    };

    AppHost();
    // Shuts down when still started; the host's GL context must still be current then.
    ~AppHost();
    AppHost(const AppHost&) = delete;
    AppHost& operator=(const AppHost&) = delete;

    // False with the reason when nothing could start; the host is then stopped again.
    bool start(const Config& config, std::string& error);
    bool isStarted() const { return mApplication != nullptr; }

    // A displayed frame, `realSeconds` after the previous one: the simulation steps that time owes
    // (StepClock), then, for a host whose director draws every frame, one drawing when the stage
    // can look different (input came, or a step changed it; any step, unless the director skips
    // unchanged frames). A host that draws by itself (the director's drawsEveryFrame off) gets
    // the steps alone and asks the director whether to draw.
    FrameResult frame(double realSeconds);
    // Whether stepping can change anything without input (actions, timers, a scene change).
    bool hasPendingWork() const;
    // After the host slept while nothing was pending: that time is owed no steps, since none
    // would have changed anything, and the next frame's interval is no frame time.
    void skipIdleTime();
    // One simulation step of StepClock::kStepSeconds, drawn only when the director draws every
    // frame: the headless driver's frame, whose time is the step's and not the clock's.
    void step();
    // Real seconds until the next step falls due, for a host that waits while nothing is owed.
    double secondsToNextStep() const { return mClock.secondsToNextStep(); }
    const FrameStats& stats() const { return mStats; }
    // Replaces the hooks the start was given (the host may make them only once it runs).
    void setStepHooks(std::function<void()> beforeStep, std::function<void()> afterStep)
    {
        mConfig.beforeStep = std::move(beforeStep);
        mConfig.afterStep = std::move(afterStep);
    }
    // False while the director's animation is stopped (in the background): draw nothing then.
    bool wantsFrames() const;
    // The game asked to end.
    bool hasEnded() const;
    // Seconds a frame should take, for hosts that pace frames themselves.
    double animationInterval() const;

    void touches(TouchPhase phase, const std::vector<TouchInput>& touches);
    // A mouse pointer moved with no button down (view space): menus show the item under it.
    void hover(const Point& viewLocation);
    void key(Key key);
    void enterBackground();
    void enterForeground();
    // The drawable has a new size (the window resized or made full screen, the phone turned, a
    // split screen): the renderer, the director, then the application, which lays every screen
    // out again at once; the next frame draws it. `diagonalInches` above 0 when the display's
    // diagonal changed too (a foldable opened, another monitor), else the known one stays. A size
    // that is no window (a side below 1, as a minimised window may report) or the size there is
    // already changes nothing; false then.
    bool resize(int pixelWidth, int pixelHeight, float diagonalInches = 0.0f);
    // Draws the stage as it is, for a host that draws on demand (the driver's screenshots).
    void drawNow();
    // After the platform re-created a lost GL context: GL state and every texture come back.
    void glContextRecreated(GlProcLoader loader);

    // Scenes, then the application, then textures and the renderer; the engine lets go of the
    // GL context last. The host destroys its context afterwards. Nothing happens when stopped.
    void shutdown();

    Application* application() const { return mApplication.get(); }
    GlesRenderer* renderer() const { return mRenderer.get(); }

private:
    void runStep();
    // A frame was drawn: a size change waiting for its first picture has it now.
    void noteDrawn();

    Config mConfig;
    StepClock mClock;
    FrameStats mStats;
    double mSinceDrawn = -1.0; // real seconds since the last drawn frame; < 0 before the first
    bool mDrawOwed = false; // input or a lifecycle change since the last drawing
    // When the last size change came, while its first frame is still to be drawn.
    std::optional<std::chrono::steady_clock::time_point> mResizedAt;
    std::unique_ptr<GlesRenderer> mRenderer;
    std::unique_ptr<Application> mApplication;
};

} // namespace eng
