/*
 * Runs the frame loop and the stack of scenes. Changes asked for while a scene runs are queued,
 * and mainLoop applies them either at once or through a fade that swaps scenes at its midpoint. A
 * frame handles requests first, then the fade, actions, scheduled work and drawing, and drains the
 * autorelease pool last. Input is converted to scaled coordinates with y up and is passed to
 * handlers only while a scene runs without a fade. Code here that alters the picture calls
 * markStageChanged, so that unchanged frames can be skipped when that is switched on.
 */
#include "engine/director/Director.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/gfx/Renderer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Touch.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// A frame longer than this is a stall (a debugger, a swapped-out process): it counts as one
// normal frame, so timers do not jump.
constexpr float kStallSeconds = 0.25f;
// Passed on in place of the real gap: after a stop of 3 seconds, timers advance by about 0.0167 s.
constexpr float kStallReplacementSeconds = 1.0f / 60.0f;

} // namespace

Director& Director::shared()
{
    // Never destroyed: nodes released late in the process still reach the scheduler.
    static Director* director = new Director();
    return *director;
}

Director::Director() = default;

// --- window and coordinates ----------------------------------------------------------------------

Size Director::winSize() const
{
    // A window of 960x640 pixels at a scale factor of 2 is 480x320 here. The division relies on
    // setContentScaleFactor refusing anything not above zero.
    return {mWinSizeInPixels.width / mContentScaleFactor, mWinSizeInPixels.height / mContentScaleFactor};
}

std::vector<Scene*> Director::scenes() const
{
    std::vector<Scene*> all;
    const auto add = [&all](Scene* scene) {
        // After a fade's midpoint the new scene is both on the stack and in the transition's
        // request, yet must be listed once.
        if (scene && std::find(all.begin(), all.end(), scene) == all.end())
            all.push_back(scene);
    };
    for (const RefPtr<Scene>& scene : mStack)
        add(scene.get());
    if (mTransition.active)
        add(mTransition.request.scene.get());
    for (const Request& request : mRequests)
        add(request.scene.get());
    return all;
}

void Director::setWinSize(const Size& sizeInPixels)
{
    // Written as !(x > 0) so that NaN is refused along with zero and negative sizes; x <= 0 would
    // let NaN through.
    if (!(sizeInPixels.width > 0.0f) || !(sizeInPixels.height > 0.0f)) {
        logError("setWinSize: %gx%g is not a window size; keeping %gx%g", sizeInPixels.width, sizeInPixels.height,
                 mWinSizeInPixels.width, mWinSizeInPixels.height);
        return;
    }
    if (sizeInPixels != mWinSizeInPixels)
        markStageChanged();
    mWinSizeInPixels = sizeInPixels;
}

void Director::setContentScaleFactor(float factor)
{
    if (!(factor > 0.0f)) {
        logError("setContentScaleFactor: %g is not a scale factor; keeping %g", factor, mContentScaleFactor);
        return;
    }
    if (factor != mContentScaleFactor)
        markStageChanged();
    mContentScaleFactor = factor;
}

bool Director::enableRetinaDisplay(bool enabled)
{
    (void)enabled;
    return false;
}

Point Director::convertToGL(const Point& viewPoint) const
{
    // View positions count pixels down from the top, so y is flipped before scaling: with a height
    // of 640 and a factor of 2, (100, 40) becomes (50, 300).
    return {viewPoint.x / mContentScaleFactor, (mWinSizeInPixels.height - viewPoint.y) / mContentScaleFactor};
}

Point Director::convertToUI(const Point& glPoint) const
{
    // The exact inverse of convertToGL, scaling before the flip: (50, 300) goes back to (100, 40).
    return {glPoint.x * mContentScaleFactor, mWinSizeInPixels.height - glPoint.y * mContentScaleFactor};
}

// --- scenes --------------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene)
{
    if (!scene) {
        logError("runWithScene: the scene is null; create it first");
        return;
    }
    if (!mStack.empty() || !mRequests.empty() || mTransition.active) {
        logError("runWithScene: a scene already runs; use replaceScene to change it");
        return;
    }
    mEnded = false;
    mEndRequested = false;
    // Applied directly and not queued, so the first scene has been entered by the time this
    // returns.
    applyRequest({Op::Push, RefPtr<Scene>(scene), 0.0f, RgbColor::white()}, true);
}

void Director::replaceScene(Scene* scene)
{
    enqueue(Op::Replace, scene, 0.0f, RgbColor::white());
}

void Director::replaceSceneWithFade(Scene* scene, float durationSec, const RgbColor& color)
{
    enqueue(Op::Replace, scene, durationSec, color);
}

void Director::pushScene(Scene* scene)
{
    enqueue(Op::Push, scene, 0.0f, RgbColor::white());
}

void Director::pushSceneWithFade(Scene* scene, float durationSec, const RgbColor& color)
{
    enqueue(Op::Push, scene, durationSec, color);
}

void Director::popScene()
{
    enqueue(Op::Pop, nullptr, 0.0f, RgbColor::white());
}

void Director::popSceneWithFade(float durationSec, const RgbColor& color)
{
    enqueue(Op::Pop, nullptr, durationSec, color);
}

void Director::enqueue(Op op, Scene* scene, float fadeSec, const RgbColor& color)
{
    if (op != Op::Pop && !scene) {
        logError("replaceScene/pushScene: the scene is null; create it first");
        return;
    }
    // The request holds its own reference, so an autoreleased scene survives until its turn comes.
    // A negative or NaN duration becomes 0, which means an immediate change.
    mRequests.push_back({op, RefPtr<Scene>(scene), fadeSec > 0.0f ? fadeSec : 0.0f, color});
}

void Director::processRequests()
{
    while (!mTransition.active && !mRequests.empty() && !mEnded) {
        // Taken off the queue before it is applied, because applying can run onEnter, which may
        // queue more, or purge, which clears the queue.
        Request request = std::move(mRequests.front());
        mRequests.pop_front();
        if (request.op == Op::Pop && mStack.empty())
            continue;
        // With an empty stack there is no scene to fade from, so the request is applied at once. A
        // fade that does start ends the loop, and later requests wait in order behind it.
        if (request.fadeSec > 0.0f && !mStack.empty()) {
            mTransition = Transition();
            mTransition.active = true;
            mTransition.request = request;
            dropTouches();
            return;
        }
        applyRequest(request, true);
    }
}

// Changes the stack, then makes its top the running scene. finishTransition is false at a fade's
// midpoint, where onEnterTransitionDidFinish has to wait for the fade to end. The request must not
// be a reference into mRequests or mTransition, since popping the last scene purges both.
void Director::applyRequest(const Request& request, bool finishTransition)
{
    markStageChanged();
    Scene* old = mStack.empty() ? nullptr : mStack.back().get();
    switch (request.op) {
    case Op::Replace:
        if (old)
            dropTopScene();
        mStack.push_back(request.scene);
        break;
    case Op::Push:
        // The covered scene exits but is not cleaned up, and the stack keeps it alive, so a later
        // pop can enter it again.
        if (old && old->isRunning())
            old->onExit();
        mStack.push_back(request.scene);
        break;
    case Op::Pop:
        if (!old)
            return;
        dropTopScene();
        break;
    }
    mRunningScene = mStack.empty() ? nullptr : mStack.back().get();
    if (!mRunningScene) {
        // The last scene was popped: nothing is left to run.
        purge();
        mEnded = true;
        return;
    }
    // This also brings back the scene uncovered by a pop; the test keeps a scene that is already
    // running from being entered twice.
    if (!mRunningScene->isRunning())
        mRunningScene->onEnter();
    if (finishTransition)
        finishEnter(mRunningScene);
}

void Director::dropTopScene()
{
    // The local reference keeps the scene alive through its own onExit and cleanup, which run
    // after it has left the stack.
    const RefPtr<Scene> old = std::move(mStack.back());
    mStack.pop_back();
    if (old->isRunning())
        old->onExit();
    old->cleanup();
}

void Director::finishEnter(Scene* scene)
{
    // The scene may have been replaced again from its own onEnter.
    if (scene && scene == mRunningScene && scene->isRunning())
        scene->onEnterTransitionDidFinish();
}

void Director::advanceTransition(float dtSeconds)
{
    if (!mTransition.active)
        return;
    mTransition.elapsed += dtSeconds;
    // A 1 s fade swaps scenes at 0.5 s. One step can pass both marks: a 0.2 s fade with a 0.25 s
    // frame swaps and finishes in the same call.
    const float half = mTransition.request.fadeSec * 0.5f;
    if (!mTransition.swapped && mTransition.elapsed >= half) {
        mTransition.swapped = true;
        // A copy: popping the last scene purges, which clears the transition.
        const Request request = mTransition.request;
        applyRequest(request, false);
        // The swap may have ended the run, or the new scene may have called end() while entering;
        // either way no finished transition is announced.
        if (mEnded || mEndRequested) {
            mTransition = Transition();
            return;
        }
    }
    if (mTransition.elapsed >= mTransition.request.fadeSec) {
        // The last fade frame still showed some of the colour.
        markStageChanged();
        // Cleared before the callback, so the scene finds no active fade when it is told that the
        // transition finished.
        mTransition = Transition();
        finishEnter(mRunningScene);
    }
}

// --- running -------------------------------------------------------------------------------------

void Director::pause()
{
    mPaused = true;
}

void Director::resume()
{
    mPaused = false;
}

void Director::stopAnimation()
{
    mAnimating = false;
}

void Director::startAnimation()
{
    // What the surface showed may not have survived the time away.
    if (!mAnimating)
        markStageChanged();
    mAnimating = true;
}

void Director::end()
{
    // Only a flag is set, so a scene can call this from its own code; the next mainLoop does the
    // tear-down before anything else.
    mEndRequested = true;
}

void Director::setAnimationInterval(double seconds)
{
    if (!(seconds > 0.0)) {
        logError("setAnimationInterval: %g s is not a frame interval; keeping %g s", seconds, mAnimationInterval);
        return;
    }
    mAnimationInterval = seconds;
}

void Director::setProjection(Projection projection)
{
    if (projection != mProjection)
        markStageChanged();
    mProjection = projection;
}

void Director::mainLoop(float dtSeconds)
{
    if (mEndRequested && !mEnded) {
        purge();
        mEnded = true;
    }
    mDrewLastFrame = false;
    if (mEnded || !mAnimating) {
        // Early exits drain too, so objects autoreleased while nothing runs do not pile up.
        AutoreleasePool::shared().drain();
        return;
    }
    float dt = dtSeconds;
    // Negative, NaN and infinite steps all become 0, which keeps mTotalTime finite and from
    // running backwards.
    if (!(dt >= 0.0f) || !std::isfinite(dt))
        dt = 0.0f;
    else if (dt > kStallSeconds)
        dt = kStallReplacementSeconds;

    processRequests();
    if (mEnded) {
        // The last scene was popped.
        AutoreleasePool::shared().drain();
        return;
    }
    // A pause holds fades, actions and timers, but scene requests were already handled above and
    // drawing below still goes on.
    if (!mPaused) {
        // The fade moves first, so a scene swapped in now is the one drawn at the end of this
        // frame.
        advanceTransition(dt);
        mActionManager.update(dt);
        mScheduler.update(dt);
        mTotalTime += dt;
    }
    if (!mEndRequested && !mEnded && mDrawsEveryFrame) {
        if (mRenderer && (needsRedraw() || !mSkipsUnchangedFrames)) {
            drawFrame();
            mDrewLastFrame = true;
            ++mDrawnFrames;
        } else if (mRenderer) {
            ++mUnchangedFrames;
        }
    }
    ++mFrameCount;
    // Comes last because objects autoreleased during updates or drawing may be used until the
    // frame is over.
    AutoreleasePool::shared().drain();
}

bool Director::hasPendingWork() const
{
    if (mEnded || !mAnimating)
        return false;
    // mainLoop handles a requested end and queued scene changes even while paused, so these are
    // tested ahead of the pause flag.
    if (mEndRequested || mTransition.active || !mRequests.empty())
        return true;
    return !mPaused && (mActionManager.hasRunningActions() || mScheduler.hasActiveWork());
}

void Director::drawFrame()
{
    if (!mRenderer)
        return;
    // Cleared first: a node drawn now may mark a change for the next frame (a render texture
    // drawn into from draw()).
    mStageChanged = false;
    mRenderer->beginFrame();
    if (mRunningScene)
        mRunningScene->visit(*mRenderer, AffineTransform::identity());
    if (mTransition.active && mTransition.request.fadeSec > 0.0f) {
        // Up to the full colour at the middle, then back down.
        const float half = mTransition.request.fadeSec * 0.5f;
        // For a 1 s fade the cover is 0.5 at 0.25 s, 1 at 0.5 s and 0.5 again at 0.75 s; a cover
        // of 0.5 gives an alpha of 128 after rounding.
        float cover = mTransition.elapsed < half ? mTransition.elapsed / half
                                                 : (mTransition.request.fadeSec - mTransition.elapsed) / half;
        cover = cover < 0.0f ? 0.0f : (cover > 1.0f ? 1.0f : cover);
        const Size size = winSize();
        mRenderer->drawSolidRect(AffineTransform::identity(), Rect(0.0f, 0.0f, size.width, size.height),
                                 RgbaColor(mTransition.request.color,
                                           static_cast<std::uint8_t>(cover * 255.0f + 0.5f)));
    }
    mRenderer->endFrame();
}

// --- input ---------------------------------------------------------------------------------------

void Director::handleHover(const Point& viewLocation)
{
    if (mTransition.active || mEnded || mEndRequested || !mRunningScene)
        return;
    markStageChanged();
    mTouchDispatcher.hover(convertToGL(viewLocation));
}

void Director::handleTouches(TouchPhase phase, const std::vector<TouchInput>& touches)
{
    // The handlers change what they show through their nodes; the frame after input draws anyway,
    // so a handler that changes state drawn elsewhere is never a frame late.
    markStageChanged();
    std::vector<Touch*> event;
    for (const TouchInput& input : touches) {
        const Point gl = convertToGL(input.viewLocation);
        auto found = mTouches.find(input.id);
        if (phase == TouchPhase::Began) {
            if (found != mTouches.end()) {
                // The platform lost the end of this finger; forget it and start anew.
                mTouchDispatcher.forgetTouches({found->second.get()});
                mTouches.erase(found);
            }
            Touch* touch = new Touch(input.id, input.viewLocation, gl);
            // The map owns the touch through the reference that came with new, while the event
            // list holds plain pointers.
            mTouches[input.id] = RefPtr<Touch>::adopt(touch);
            event.push_back(touch);
        } else if (found != mTouches.end()) {
            // A move or an end whose id has no recorded start reaches neither branch and is
            // skipped.
            found->second->moveTo(input.viewLocation, gl);
            event.push_back(found->second.get());
        }
    }
    // Nothing reaches the scenes while they change or after the end; fingers are still tracked
    // so that their later events find them.
    const bool ignored = mTransition.active || mEnded || mEndRequested || !mRunningScene;
    if (!event.empty()) {
        if (ignored)
            mTouchDispatcher.forgetTouches(event);
        else
            mTouchDispatcher.dispatch(phase, event);
    }
    // Finished fingers leave the map only after dispatch, because the event list still points at
    // the touches it owns.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        for (Touch* touch : event)
            mTouches.erase(touch->id());
    }
}

void Director::handleKey(Key key)
{
    markStageChanged();
    if (mTransition.active || mEnded || mEndRequested || !mRunningScene)
        return;
    mKeypadDispatcher.dispatch(key, mRunningScene);
}

void Director::dropTouches()
{
    std::vector<Touch*> down;
    for (auto& [id, touch] : mTouches) {
        (void)id;
        down.push_back(touch.get());
    }
    // Handlers let go of the fingers, but mTouches keeps them, so later events of a finger still
    // held down find their Touch.
    mTouchDispatcher.forgetTouches(down);
}

// --- tear-down -----------------------------------------------------------------------------------

void Director::purge()
{
    // Dropped before the stack is emptied, so no waiting request or half-done fade outlives the
    // scenes.
    mRequests.clear();
    mTransition = Transition();

    mTearingDown = true;
    while (!mStack.empty())
        dropTopScene();
    mTearingDown = false;
    mRunningScene = nullptr;

    // Done after the scenes have exited, so whatever their onExit and cleanup left registered goes
    // too.
    mActionManager.removeAllActions();
    mScheduler.unscheduleAll();
    mTouchDispatcher.removeAllHandlers();
    mKeypadDispatcher.removeAllHandlers();
    mTouches.clear();
}

void Director::reset()
{
    purge();
    // Objects autoreleased during the tear-down are let go now and do not wait for the next frame.
    AutoreleasePool::shared().drain();

    mContentScaleFactor = 1.0f;
    mPaused = false;
    mAnimating = true;
    mDrawsEveryFrame = true;
    mPointerIsMouse = false;
    mEndRequested = false;
    mEnded = false;
    mAnimationInterval = 1.0 / 60.0;
    mProjection = Projection::TwoD;
    mFrameCount = 0;
    mTotalTime = 0.0;
    mSkipsUnchangedFrames = false;
    // The first frame after a reset counts as changed, so it is drawn even if skipping is switched
    // on again.
    mStageChanged = true;
    mDrewLastFrame = false;
    mDrawnFrames = 0;
    mUnchangedFrames = 0;
}

} // namespace eng
