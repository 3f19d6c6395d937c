#pragma once

#include "engine/actions/ActionManager.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Key.h"
#include "engine/director/KeypadDispatcher.h"
#include "engine/director/Projection.h"
#include "engine/director/Scheduler.h"
#include "engine/director/TouchDispatcher.h"
#include "engine/director/TouchInput.h"

#include <deque>
#include <map>
#include <vector>

namespace eng {

class Renderer;
class Scene;
class Touch;

// Runs the scenes: a stack of them, the top one running. Retains every scene on the stack.
// Scene changes requested during a frame take effect at the start of the next mainLoop(), so a
// scene may replace itself from its own call-backs.
//
// Hooks: replacing runs the old scene's onExit and clean-up, then the new scene's onEnter and
// onEnterTransitionDidFinish. Pushing runs the old scene's onExit (it keeps its actions, which
// stand still off stage); popping exits and cleans up the top and runs onEnter again on the one
// below. With a fade, the old scene fades out to the colour during the first half, the swap
// happens at the middle, the new scene fades in during the second half and gets
// onEnterTransitionDidFinish at the end. Touches and keys are ignored during a fade.
//
// It needs no renderer: without one, mainLoop() runs the logic and skips drawing.
//
// Drawing only what changed: a frame draws only when the stage can look different from the last
// picture drawn. Nodes on stage report every change to what they show (position, scale, rotation,
// colour, opacity, visibility, texture or rectangle, text, children, z-order) through
// markStageChanged(); a scene change, a fade, input, a new window size and the first frame do too.
// Actions, particles and timers mark only through the nodes they change, so a timer that changes
// nothing keeps nothing drawing. A host switches this on with setSkipsUnchangedFrames(true) once
// it swaps only after frames that drew (drewLastFrame()); hasPendingWork() tells it whether it may
// sleep until input. Off, every frame draws, as a host that always swaps needs.
class Director {
public:
    static Director& shared();

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // --- window and coordinates ---
    // Window size in points (pixels divided by the content scale factor).
    Size winSize() const;
    Size winSizeInPixels() const { return mWinSizeInPixels; }
    // Set by the shell when the window (surface) is created or resized.
    void setWinSize(const Size& sizeInPixels);
    float contentScaleFactor() const { return mContentScaleFactor; }
    void setContentScaleFactor(float factor);
    // Points equal pixels on every platform we ship, so the factor stays 1; returns false to
    // say no separate high-resolution mode was switched on.
    bool enableRetinaDisplay(bool enabled);
    // A view location (window pixels, origin top-left) in GL space (points, origin bottom-left).
    Point convertToGL(const Point& viewPoint) const;
    Point convertToUI(const Point& glPoint) const;

    // --- scenes ---
    // The first scene; an error when a scene already runs.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void replaceSceneWithFade(Scene* scene, float durationSec, const RgbColor& color);
    void pushScene(Scene* scene);
    void pushSceneWithFade(Scene* scene, float durationSec, const RgbColor& color);
    // Popping the last scene ends the director.
    void popScene();
    void popSceneWithFade(float durationSec, const RgbColor& color);
    // The scene on stage (during a fade: the old one until the middle, then the new one).
    Scene* runningScene() const { return mRunningScene; }
    std::size_t sceneCount() const { return mStack.size(); }
    bool isInTransition() const { return mTransition.active; }
    // Every scene the director holds: the stack from the bottom up, then the one a fade is
    // bringing in and those still waiting to come, so a change of window reaches them all.
    std::vector<Scene*> scenes() const;

    // --- running ---
    // Stops updates and actions; drawing goes on.
    void pause();
    void resume();
    bool isPaused() const { return mPaused; }
    // While stopped, mainLoop() does nothing but drain the pool.
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return mAnimating; }
    // Ends every scene at the start of the next mainLoop(); the shell then quits.
    void end();
    bool hasEnded() const { return mEnded; }
    // True while every scene is being dropped (end, reset, shutdown): a scene's onExit can tell
    // the program going away from a change of screen.
    bool isTearingDown() const { return mTearingDown; }
    // The frame interval the shell aims for.
    void setAnimationInterval(double seconds);
    double animationInterval() const { return mAnimationInterval; }
    void setProjection(Projection projection);
    Projection projection() const { return mProjection; }

    // One frame: pending scene changes, the fade, actions, updates and timers (unless paused),
    // drawing through the renderer (if any, and only when the stage changed), then the
    // autorelease pool drain. A frame longer
    // than 0.25 s (a stall) counts as 1/60 s, so timers do not jump.
    void mainLoop(float dtSeconds);
    unsigned long frameCount() const { return mFrameCount; }
    // Total time the logic has advanced, in seconds.
    double totalTime() const { return mTotalTime; }

    // Not owned; nullptr to run without drawing.
    void setRenderer(Renderer* renderer) { mRenderer = renderer; }
    // Off: mainLoop() runs the logic alone and the frame is drawn only when drawNow() asks, for
    // headless runs that want pixels now and then. The game runs the same either way.
    void setDrawsEveryFrame(bool draws) { mDrawsEveryFrame = draws; }
    bool drawsEveryFrame() const { return mDrawsEveryFrame; }
    // Draws the stage as it is now, without advancing anything.
    void drawNow() { drawFrame(); }
    Renderer* renderer() const { return mRenderer; }

    // --- drawing only what changed ---
    // On: mainLoop() leaves a frame undrawn when nothing changed since the last picture.
    void setSkipsUnchangedFrames(bool skips) { mSkipsUnchangedFrames = skips; }
    bool skipsUnchangedFrames() const { return mSkipsUnchangedFrames; }
    // The stage may look different from the last picture drawn; the next frame draws.
    void markStageChanged() { mStageChanged = true; }
    // Whether the next mainLoop() would draw as things stand (more may change during it).
    bool needsRedraw() const { return mStageChanged || mTransition.active || !mRequests.empty(); }
    // Whether the last mainLoop() drew a picture; when false the host must not swap.
    bool drewLastFrame() const { return mDrewLastFrame; }
    // Whether stepping the logic can change anything without input: actions, timers or updates
    // scheduled, a scene change pending, a fade running. When false the host may sleep until
    // input (or markStageChanged()) comes; when true it still steps frames, drawing only those
    // that changed something.
    bool hasPendingWork() const;
    // Frames mainLoop() drew, and frames it left undrawn because nothing had changed.
    unsigned long drawnFrameCount() const { return mDrawnFrames; }
    unsigned long unchangedFrameCount() const { return mUnchangedFrames; }

    // --- input from the platform ---
    void handleTouches(TouchPhase phase, const std::vector<TouchInput>& touches);
    // A mouse pointer over the window with no button down, in view space (top-left origin).
    void handleHover(const Point& viewLocation);
    // Whether the pointer is a mouse (a desktop window) rather than fingers on a touch screen, as
    // the host says at start-up (AppHost::Config): the game words its tips and picks its
    // tutorial pages by it. Fingers until a host says otherwise.
    void setPointerIsMouse(bool mouse) { mPointerIsMouse = mouse; }
    bool pointerIsMouse() const { return mPointerIsMouse; }
    void handleKey(Key key);

    Scheduler& scheduler() { return mScheduler; }
    ActionManager& actionManager() { return mActionManager; }
    TouchDispatcher& touchDispatcher() { return mTouchDispatcher; }
    KeypadDispatcher& keypadDispatcher() { return mKeypadDispatcher; }

    // Ends all scenes, drops every action, timer, handler and touch, drains the pool and
    // restores the defaults (window size kept). Tests call it between cases.
    void reset();

private:
    enum class Op { Replace, Push, Pop };
    // Defaults given member by member: an initializer list here would need RefPtr<Scene>'s
    // destructor, and so the whole Scene, in every file that includes this one (clang insists).
    struct Request {
        Op op = Op::Replace;
        RefPtr<Scene> scene; // null for Pop
        float fadeSec = 0.0f;
        RgbColor color = RgbColor::white();
    };
    struct Transition {
        bool active = false;
        bool swapped = false;
        Request request;
        float elapsed = 0.0f;
    };

    Director();
    void enqueue(Op op, Scene* scene, float fadeSec, const RgbColor& color);
    void processRequests();
    void applyRequest(const Request& request, bool finishTransition);
    // Takes the top scene off the stack and the stage for good; the stack must not be empty.
    void dropTopScene();
    void advanceTransition(float dtSeconds);
    void finishEnter(Scene* scene);
    void drawFrame();
    void purge();
    void dropTouches();

    Size mWinSizeInPixels{480.0f, 320.0f};
    float mContentScaleFactor = 1.0f;
    bool mPaused = false;
    bool mAnimating = true;
    bool mEndRequested = false;
    bool mEnded = false;
    bool mTearingDown = false;
    bool mDrawsEveryFrame = true;
    bool mPointerIsMouse = false;
    double mAnimationInterval = 1.0 / 60.0;
    Projection mProjection = Projection::TwoD;
    unsigned long mFrameCount = 0;
    double mTotalTime = 0.0;
    bool mSkipsUnchangedFrames = false;
    bool mStageChanged = true; // nothing has been drawn yet
    bool mDrewLastFrame = false;
    unsigned long mDrawnFrames = 0;
    unsigned long mUnchangedFrames = 0;
    Renderer* mRenderer = nullptr; // not owned

    std::vector<RefPtr<Scene>> mStack; // bottom to top
    Scene* mRunningScene = nullptr; // the top of mStack, which holds the reference
    std::deque<Request> mRequests;
    Transition mTransition;

    Scheduler mScheduler;
    ActionManager mActionManager;
    TouchDispatcher mTouchDispatcher;
    KeypadDispatcher mKeypadDispatcher;
    std::map<int, RefPtr<Touch>> mTouches; // fingers down, by id
};

} // namespace eng
