/*
 * Runs the application between a host's GL context and the shared Director. start() builds
 * everything up and shutdown() takes it down, also after a failed launch. In between, frame()
 * turns real time into simulation steps and then decides whether one drawing is due. Input,
 * resizing, a return to the foreground and a new GL context set mDrawOwed, which forces that
 * drawing even when no step changed the stage. mSinceDrawn carries the time between pictures to
 * the statistics, with a negative value meaning there is nothing to measure from.
 */
#include "engine/host/AppHost.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Application.h"
#include "engine/director/Director.h"
#include "engine/gfx/GlesRenderer.h"
#include "engine/gfx/TextureCache.h"

namespace eng {

AppHost::AppHost() = default;

AppHost::~AppHost()
{
    shutdown();
}

bool AppHost::start(const Config& config, std::string& error)
{
    // An earlier run ends before the new configuration is even checked, so a refused start also
    // leaves the host stopped.
    shutdown();
    if (!config.glLoader || !config.createApplication) {
        error = "the host gave no GL loader or no application to start";
        return false;
    }
    mConfig = config;
    mClock = StepClock();
    mStats = FrameStats();
    mSinceDrawn = -1.0;
    mDrawOwed = true;
    mResizedAt.reset();
    GlContext::attach(config.glLoader);
    mRenderer = std::make_unique<GlesRenderer>(config.pixelWidth, config.pixelHeight);

    Director& director = Director::shared();
    director.reset();
    director.setPointerIsMouse(config.pointerIsMouse);
    director.setWinSize(Size(static_cast<float>(config.pixelWidth), static_cast<float>(config.pixelHeight)));
    director.setRenderer(mRenderer.get());
    AudioEngine::shared().clearJournal();

    // The application comes last, when the director already has its size, pointer kind and
    // renderer for launch() to use.
    mApplication.reset(config.createApplication());
    if (!mApplication || !mApplication->launch()) {
        shutdown();
        error = "the application did not launch";
        return false;
    }
    return true;
}

void AppHost::runStep()
{
    if (mConfig.beforeStep)
        mConfig.beforeStep();
    Director::shared().mainLoop(static_cast<float>(StepClock::kStepSeconds));
    mStats.stepRun();
    if (mConfig.afterStep)
        mConfig.afterStep();
}

void AppHost::step()
{
    runStep();
}

AppHost::FrameResult AppHost::frame(double realSeconds)
{
    FrameResult result;
    // The negative marker must stay as it is: adding time to -1 would in the end pass for a real
    // interval.
    if (mSinceDrawn >= 0.0 && realSeconds > 0.0)
        mSinceDrawn += realSeconds;
    if (realSeconds > 0.0)
        mStats.timePassed(realSeconds);
    result.steps = mClock.advance(realSeconds);
    Director& director = Director::shared();
    // The steps only advance the game; the frame is drawn once, after the last of them.
    const bool drawsHere = director.drawsEveryFrame();
    // Drawing is switched off around the loop so that a frame owing three steps does not draw
    // three times; the host's own setting is put back before it is used below.
    director.setDrawsEveryFrame(false);
    for (int i = 0; i < result.steps && !director.hasEnded(); ++i)
        runStep();
    director.setDrawsEveryFrame(drawsHere);

    // A host that draws by itself (Android's view, the headless driver) asks the director.
    if (!drawsHere || !mRenderer || director.hasEnded() || !director.isAnimating())
        return result;
    // A director that does not skip unchanged frames gets a picture after any step, and none for a
    // call that owed no step.
    const bool changed = mDrawOwed || (director.skipsUnchangedFrames() ? director.needsRedraw() : result.steps > 0);
    if (!changed) {
        // A call without a step is no skipped frame, and its time stays in the interval: after a
        // drawing, 8 ms without a step and then 8 ms with a drawn one are recorded as a single 16
        // ms interval.
        if (result.steps > 0) {
            mStats.frameSkipped();
            // The next drawn frame follows a pause in the pictures, not a slow frame.
            mSinceDrawn = -1.0;
        }
        return result;
    }
    director.drawNow();
    noteDrawn();
    // The interval must be reported before it restarts at 0; a negative one counts the picture but
    // adds no timing.
    mStats.frameDrawn(mSinceDrawn);
    mSinceDrawn = 0.0;
    mDrawOwed = false;
    result.drawn = true;
    return result;
}

bool AppHost::hasPendingWork() const
{
    return Director::shared().hasPendingWork();
}

void AppHost::skipIdleTime()
{
    mClock.restart();
    mSinceDrawn = -1.0;
}

bool AppHost::wantsFrames() const
{
    return Director::shared().isAnimating();
}

bool AppHost::hasEnded() const
{
    return Director::shared().hasEnded();
}

double AppHost::animationInterval() const
{
    return Director::shared().animationInterval();
}

void AppHost::touches(TouchPhase phase, const std::vector<TouchInput>& touches)
{
    Director::shared().handleTouches(phase, touches);
    mDrawOwed = true;
}

void AppHost::hover(const Point& viewLocation)
{
    Director::shared().handleHover(viewLocation);
    mDrawOwed = true;
}

void AppHost::key(Key key)
{
    Director::shared().handleKey(key);
    mDrawOwed = true;
}

void AppHost::enterBackground()
{
    if (mApplication)
        mApplication->applicationDidEnterBackground();
}

void AppHost::enterForeground()
{
    if (mApplication)
        mApplication->applicationWillEnterForeground();
    // The time in the background is not played, and the picture may be gone.
    mClock.restart();
    mSinceDrawn = -1.0;
    mDrawOwed = true;
}

bool AppHost::resize(int pixelWidth, int pixelHeight, float diagonalInches)
{
    if (!mRenderer || pixelWidth < 1 || pixelHeight < 1)
        return false;
    Director& director = Director::shared();
    const Size size(static_cast<float>(pixelWidth), static_cast<float>(pixelHeight));
    // The same size passes only with a diagonal: 800x600 again with 0 inches returns false, with
    // 13.3 inches the application lays out anew.
    if (size == director.winSizeInPixels() && !(diagonalInches > 0.0f))
        return false;
    // Taken before the layout, so the measured time includes it. A second change before any
    // drawing overwrites this, and the two are timed as one, from the later.
    mResizedAt = std::chrono::steady_clock::now();
    mRenderer->setViewportSize(pixelWidth, pixelHeight);
    director.setWinSize(size);
    director.markStageChanged();
    if (mApplication)
        mApplication->applicationDidChangeWindowSize(diagonalInches > 0.0f ? diagonalInches : 0.0f);
    mDrawOwed = true;
    return true;
}

void AppHost::drawNow()
{
    if (!mRenderer)
        return;
    Director::shared().drawNow();
    noteDrawn();
}

void AppHost::noteDrawn()
{
    // Most drawings follow no size change and leave the resize figures alone.
    if (!mResizedAt)
        return;
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - *mResizedAt;
    mResizedAt.reset();
    mStats.resizeDrawn(took.count());
}

void AppHost::glContextRecreated(GlProcLoader loader)
{
    if (!mRenderer)
        return;
    // The new entry points must be in place first, since the texture uploads below already go to
    // the new context.
    GlContext::attach(loader);
    mRenderer->resetState();
    TextureCache::shared().reloadAllTextures();
    mDrawOwed = true;
}

void AppHost::shutdown()
{
    // The destructor and start() call this whatever the state, so a stopped host must return here
    // without touching the shared director or the texture cache.
    if (!mRenderer && !mApplication)
        return;
    Director& director = Director::shared();
    // Scenes first, while the GL context still exists for the textures they free.
    director.reset();
    mApplication.reset();
    // The director holds a plain pointer, which has to be cleared before the renderer is destroyed
    // below.
    director.setRenderer(nullptr);
    TextureCache::shared().removeAll();
    mRenderer.reset();
    GlContext::detach();
}

} // namespace eng
