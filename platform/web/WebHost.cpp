#include "platform/web/WebHost.h"

#include "app/DisplayGlobals.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/gfx/TextureCache.h"
#include "game/GameApp.h"
#include "platform/web/gl/FixedFunctionGl.h"

#include <emscripten.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>
#include <utility>

namespace {

// The screen's diagonal in inches from its CSS size. Browsers on phones and tablets make a CSS
// pixel about 1/160 inch (Android's density-independent pixel); desktop browsers about 1/96.
// clang-format off
EM_JS(float, tessarix_estimate_diagonal_inches, (), {
    const coarse = window.matchMedia("(pointer: coarse)").matches ||
                   (navigator.maxTouchPoints > 0 && !window.matchMedia("(pointer: fine)").matches);
    const cssPerInch = coarse ? 160 : 96;
    return Math.hypot(screen.width, screen.height) / cssPerInch;
});
EM_JS(void, tessarix_page_event, (const char* what), {
    const name = UTF8ToString(what);
    performance.mark("tessarix-" + name);
    if (Module.onTessarixEvent)
        Module.onTessarixEvent(name);
});
// The page's size may change under the game: a flag for the next animation frame to look at.
EM_JS(void, tessarix_watch_view_size, (), {
    Module.tessarixViewChanged = false;
    const changed = (event) => {
        if (!Module.tessarixViewChanged)
            performance.mark("tessarix-view-changed");
        Module.tessarixViewChanged = true;
    };
    window.addEventListener("resize", changed);
    window.addEventListener("orientationchange", changed);
    if (window.visualViewport)
        window.visualViewport.addEventListener("resize", changed);
});
EM_JS(int, tessarix_take_view_changed, (), {
    const changed = Module.tessarixViewChanged;
    Module.tessarixViewChanged = false;
    return changed ? 1 : 0;
});
// Whether the packages holding every file of `paths` (a JSON list, asset-relative) are here. When
// not, the page fetches them behind its loading screen and flags the view as changed once they
// are, so the next animation frame takes the new size.
EM_JS(int, tessarix_assets_ready, (const char* paths), {
    const loader = window.tessarixLoader;
    if (!loader || !loader.missing)
        return 1;
    const wanted = JSON.parse(UTF8ToString(paths));
    if (!loader.missing(wanted))
        return 1;
    if (!Module.tessarixFetchingAssets) {
        Module.tessarixFetchingAssets = true;
        loader.provide(Module, wanted, () => {
            Module.tessarixFetchingAssets = false;
            Module.tessarixViewChanged = true;
        });
    }
    return 0;
});
// Back to a size whose files are here while another size's were fetched: the page's loading
// screen goes, and a later size that needs them asks again.
EM_JS(void, tessarix_assets_withdrawn, (), {
    Module.tessarixFetchingAssets = false;
    if (window.tessarixLoader && window.tessarixLoader.withdraw)
        window.tessarixLoader.withdraw();
});
// A restored WebGL context has no extensions enabled: emscripten's set is asked for again.
EM_JS(void, tessarix_enable_gl_extensions, (int context), {
    const found = GL.contexts[context];
    if (found) {
        found.initExtensionsDone = false;
        GL.initExtensions(found);
    }
});
// The browser keeps no decoded copy of a picture once the game has taken it, so a new context
// needs them decoded again from the packed files (newline-separated paths, the loader's
// tessarixPictures); _tessarix_pictures_ready() follows once they are.
EM_JS(void, tessarix_decode_pictures_again, (const char* paths), {
    const all = UTF8ToString(paths).split("\n").filter(Boolean);
    Promise.all(all.map((path) => Module.tessarixPictures.decode(path)))
        .then(() => Module._tessarix_pictures_ready(), () => Module._tessarix_pictures_ready());
});
// clang-format on

} // namespace

// The files the resource set for a size needs (platform/web/main.cpp), as the page's JSON list.
extern "C" char* tessarix_needed_assets(int width, int height, float diagonalInches);

namespace web {

WebHost& WebHost::shared()
{
    // Made before the host, so they outlive it.
    eng::AudioEngine::shared();
    eng::TextureCache::shared();
    static WebHost host;
    return host;
}

bool WebHost::start(const GameApp::Settings& settings, std::string& error)
{
    if (!measureView()) {
        error = "the page has no canvas to draw on";
        return false;
    }
    emscripten_set_canvas_element_size(kCanvas, mPixelWidth, mPixelHeight);

    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE; // an opaque canvas, as a phone's screen
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    mContext = emscripten_webgl_create_context(kCanvas, &attributes);
    if (mContext <= 0 || emscripten_webgl_make_context_current(mContext) != EMSCRIPTEN_RESULT_SUCCESS) {
        error = "this browser gives no WebGL; turn on hardware acceleration or try another browser";
        return false;
    }
    const char* glError = nullptr;
    if (!webgl::FixedFunctionGl::init(&glError)) {
        error = std::string("the drawing shaders did not compile: ") + glError;
        return false;
    }

    mDiagonalInches = tessarix_estimate_diagonal_inches();
    TESSARI_GLOBAL_DISPLAY_DIAGONAL = mDiagonalInches;
    eng::FileUtils::shared().setDataDir("/data");

    eng::AppHost::Config config;
    config.glLoader = &webgl::FixedFunctionGl::procAddress;
    config.pixelWidth = mPixelWidth;
    config.pixelHeight = mPixelHeight;
    config.createApplication = [settings] { return new GameApp(settings); };
    config.canEnd = false;
    if (!mHost.start(config, error))
        return false;
    eng::logInfo("web: %d x %d pixels, %.1f inch display", mPixelWidth, mPixelHeight, mDiagonalInches);
    registerCallbacks();
    tessarix_watch_view_size();
    emscripten_request_animation_frame_loop(&WebHost::onFrame, this);
    return true;
}

bool WebHost::measureView()
{
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    if (emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS ||
        cssWidth < 1.0 || cssHeight < 1.0)
        return false;
    const double ratio = emscripten_get_device_pixel_ratio();
    mCssWidth = cssWidth;
    mCssHeight = cssHeight;
    mPixelWidth = static_cast<int>(std::lround(cssWidth * ratio));
    mPixelHeight = static_cast<int>(std::lround(cssHeight * ratio));
    return true;
}

void WebHost::followViewSize()
{
    const int wasWidth = mPixelWidth;
    const int wasHeight = mPixelHeight;
    if (!measureView() || (mPixelWidth == wasWidth && mPixelHeight == wasHeight)) {
        // Turned back while the other size's files came, or after they failed to.
        if (mFetchingAssets)
            tessarix_assets_withdrawn();
        setFetchingAssets(false);
        return;
    }
    const float diagonal = tessarix_estimate_diagonal_inches();
    // The page fetches only the packages of the set it started with: a size that picks another
    // set waits, paused behind the loading screen, until its files are here.
    char* needed = tessarix_needed_assets(mPixelWidth, mPixelHeight, diagonal);
    const bool ready = !needed || tessarix_assets_ready(needed) != 0;
    std::free(needed);
    if (!ready) {
        mPixelWidth = wasWidth;
        mPixelHeight = wasHeight;
        setFetchingAssets(true);
        return;
    }
    // Fingers on the old layout would land elsewhere on the new one.
    cancelEverything();
    // A new backing store is blank: the frame that follows draws it.
    emscripten_set_canvas_element_size(kCanvas, mPixelWidth, mPixelHeight);
    const bool newDisplay = std::fabs(diagonal - mDiagonalInches) > 0.05f;
    mDiagonalInches = diagonal;
    mHost.resize(mPixelWidth, mPixelHeight, newDisplay ? diagonal : 0.0f);
    mResized = true;
    eng::logInfo("web: %d x %d pixels", mPixelWidth, mPixelHeight);
    setFetchingAssets(false);
}

void WebHost::setFetchingAssets(bool fetching)
{
    if (fetching == mFetchingAssets)
        return;
    mFetchingAssets = fetching;
    if (fetching)
        eng::logInfo("web: the pictures for a new size are loading; the game waits for them");
    updateBackground();
}

void WebHost::registerCallbacks()
{
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, &WebHost::onTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, &WebHost::onTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, &WebHost::onTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, &WebHost::onTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, &WebHost::onMouse);
    // Moves and releases anywhere on the page: a drag may leave the canvas.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, &WebHost::onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, &WebHost::onMouse);
    emscripten_set_wheel_callback(kCanvas, this, EM_TRUE, &WebHost::onWheel);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, &WebHost::onKey);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, &WebHost::onVisibility);
    emscripten_set_webglcontextlost_callback(kCanvas, this, EM_TRUE, &WebHost::onContext);
    emscripten_set_webglcontextrestored_callback(kCanvas, this, EM_TRUE, &WebHost::onContext);
}

ViewFacts WebHost::viewFacts() const
{
    ViewFacts facts;
    facts.pixelWidth = mPixelWidth;
    facts.pixelHeight = mPixelHeight;
    facts.cssWidth = mCssWidth;
    facts.cssHeight = mCssHeight;
    facts.diagonalInches = mDiagonalInches;
    facts.frames = mFrames;
    facts.background = mBackground;
    facts.contextLost = mContextLost;
    const eng::FrameStats::Summary stats = mHost.stats().summary();
    facts.resizes = stats.resizes;
    facts.lastResizeMs = stats.lastResizeMs;
    facts.started = mHost.isStarted();
    return facts;
}

void WebHost::frame(double timeMs)
{
    // The real time since the last animation frame: AppHost turns it into whole simulation steps.
    const double seconds = mClockStarted ? (timeMs - mLastFrameMs) / 1000.0 : 1.0 / 60.0;
    mClockStarted = true;
    mLastFrameMs = timeMs;
    if (mContextLost)
        return; // a size change waits too: the new layout needs the context for its pictures
    if (tessarix_take_view_changed())
        followViewSize();
    if (mWheelFramesLeft > 0 && --mWheelFramesLeft == 0)
        mHost.touches(eng::TouchPhase::Ended, panFingers(mPanCentre));
    if (!mHost.wantsFrames())
        return;
    // An undrawn frame leaves the canvas as it was: the browser shows the last drawing again.
    const eng::AppHost::FrameResult result = mHost.frame(seconds);
    ++mFrames;
    if (result.drawn && !mDrawnOnce) {
        mDrawnOnce = true;
        tessarix_page_event("first-frame");
    }
    if (result.drawn && mResized) {
        mResized = false;
        tessarix_page_event("resized-frame");
    }
}

EM_BOOL WebHost::onFrame(double timeMs, void* self)
{
    auto* host = static_cast<WebHost*>(self);
    host->frame(timeMs);
    if (!host->mHost.hasEnded())
        return EM_TRUE;
    // The player quit from the main menu: the page says so, as a phone would close the app.
    host->mHost.shutdown();
    tessarix_page_event("ended");
    return EM_FALSE;
}

eng::Point WebHost::toPixels(double cssX, double cssY) const
{
    // Until the next frame follows a size change the canvas is stretched: map through that.
    double width = mCssWidth;
    double height = mCssHeight;
    emscripten_get_element_css_size(kCanvas, &width, &height);
    const double sx = width > 0.0 ? mPixelWidth / width : 1.0;
    const double sy = height > 0.0 ? mPixelHeight / height : 1.0;
    return eng::Point(static_cast<float>(cssX * sx), static_cast<float>(cssY * sy));
}

std::vector<eng::TouchInput> WebHost::browserFingersDown() const
{
    std::vector<eng::TouchInput> down;
    for (const auto& finger : mFingers)
        down.push_back(finger.second);
    return down;
}

void WebHost::touches(eng::TouchPhase phase, const EmscriptenTouchEvent& event)
{
    if (mMouseDown || mMousePanning || mWheelFramesLeft > 0 || mContextLost)
        return;
    std::vector<eng::TouchInput> changed;
    for (int i = 0; i < event.numTouches; ++i) {
        const EmscriptenTouchPoint& point = event.touches[i];
        if (!point.isChanged)
            continue;
        const eng::Point at = toPixels(point.targetX, point.targetY);
        auto it = mFingers.find(point.identifier);
        if (phase == eng::TouchPhase::Began) {
            if (it != mFingers.end())
                continue;
            std::set<int> used;
            for (const auto& finger : mFingers)
                used.insert(finger.second.id);
            int id = kFirstTouchId;
            while (used.count(id))
                ++id;
            mFingers[point.identifier] = eng::TouchInput{id, at};
            changed.push_back(mFingers[point.identifier]);
        } else if (it != mFingers.end()) {
            it->second.viewLocation = at;
            changed.push_back(it->second);
            if (phase == eng::TouchPhase::Ended || phase == eng::TouchPhase::Cancelled)
                mFingers.erase(it);
        }
    }
    if (changed.empty())
        return;
    // A move carries every finger that is down, as a phone reports it.
    mHost.touches(phase, phase == eng::TouchPhase::Moved ? browserFingersDown() : changed);
}

std::vector<eng::TouchInput> WebHost::panFingers(const eng::Point& centre) const
{
    const eng::Point spread = toPixels(kPanHalfSpreadCss, 0.0);
    return {{kPanFingerIds[0], eng::Point(centre.x - spread.x, centre.y)},
            {kPanFingerIds[1], eng::Point(centre.x + spread.x, centre.y)}};
}

void WebHost::mouse(int eventType, const EmscriptenMouseEvent& event)
{
    if (!mFingers.empty() || mContextLost)
        return;
    const eng::Point at = toPixels(event.targetX, event.targetY);
    switch (eventType) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
        if (mMouseDown || mMousePanning || mWheelFramesLeft > 0)
            return;
        if (event.button == 0) {
            mMouseDown = true;
            mHost.touches(eng::TouchPhase::Began, {{kMouseFingerId, at}});
        } else if (event.button == 2) {
            mMousePanning = true;
            mPanCentre = at;
            mHost.touches(eng::TouchPhase::Began, panFingers(at));
        }
        return;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
        if (mMouseDown) {
            mHost.touches(eng::TouchPhase::Moved, {{kMouseFingerId, at}});
        } else if (mMousePanning) {
            mPanCentre = at;
            mHost.touches(eng::TouchPhase::Moved, panFingers(at));
        }
        return;
    case EMSCRIPTEN_EVENT_MOUSEUP:
        if (mMouseDown && event.button == 0) {
            mMouseDown = false;
            mHost.touches(eng::TouchPhase::Ended, {{kMouseFingerId, at}});
        } else if (mMousePanning && event.button == 2) {
            mMousePanning = false;
            mHost.touches(eng::TouchPhase::Ended, panFingers(at));
        }
        return;
    default: return;
    }
}

void WebHost::wheel(const EmscriptenWheelEvent& event)
{
    if (mMouseDown || mMousePanning || !mFingers.empty() || mContextLost)
        return;
    // Lines and pages are counted as a browser scrolls them.
    const double unit = event.deltaMode == DOM_DELTA_LINE ? 16.0 : event.deltaMode == DOM_DELTA_PAGE ? 400.0 : 1.0;
    if (mWheelFramesLeft == 0) {
        mPanCentre = toPixels(event.mouse.targetX, event.mouse.targetY);
        mHost.touches(eng::TouchPhase::Began, panFingers(mPanCentre));
    }
    // Scrolling down shows what lies below: the board moves up under the fingers.
    const eng::Point delta = toPixels(event.deltaX * unit, event.deltaY * unit);
    mPanCentre = eng::Point(mPanCentre.x - delta.x, mPanCentre.y - delta.y);
    mHost.touches(eng::TouchPhase::Moved, panFingers(mPanCentre));
    mWheelFramesLeft = 10;
}

bool WebHost::keyDown(const EmscriptenKeyboardEvent& event)
{
    if (event.repeat || mContextLost)
        return false;
    // The desktop window's keys: Escape, Backspace (back), F1 and Space (menu: pauses and resumes a
    // game), the arrows and Return.
    static const std::pair<const char*, eng::Key> kKeys[] = {
        {"Escape", eng::Key::Escape},  {"Backspace", eng::Key::Back},   {"F1", eng::Key::Menu},
        {" ", eng::Key::Menu},         {"ArrowUp", eng::Key::Up},       {"ArrowDown", eng::Key::Down},
        {"ArrowLeft", eng::Key::Left}, {"ArrowRight", eng::Key::Right}, {"Enter", eng::Key::Select},
    };
    for (const auto& [name, key] : kKeys)
        if (std::strcmp(event.key, name) == 0) {
            mHost.key(key);
            return true;
        }
    return false;
}

void WebHost::cancelEverything()
{
    std::vector<eng::TouchInput> down = browserFingersDown();
    if (mMouseDown)
        down.push_back({kMouseFingerId, eng::Point()});
    if (mMousePanning || mWheelFramesLeft > 0)
        for (const eng::TouchInput& finger : panFingers(mPanCentre))
            down.push_back(finger);
    mFingers.clear();
    mMouseDown = mMousePanning = false;
    mWheelFramesLeft = 0;
    if (!down.empty())
        mHost.touches(eng::TouchPhase::Cancelled, down);
}

void WebHost::visibility(bool hidden)
{
    mHidden = hidden;
    updateBackground();
}

void WebHost::updateBackground()
{
    const bool away = mHidden || mContextLost || mFetchingAssets;
    if (away == mBackground)
        return;
    mBackground = away;
    if (away) {
        cancelEverything();
        mHost.enterBackground();
    } else {
        // The time away is no frame time.
        mClockStarted = false;
        mHost.enterForeground();
    }
}

void WebHost::contextLost()
{
    // Nothing can be drawn until the browser gives the context back: the game pauses as in the
    // background (the pause overlay over a game), its clock stopped.
    mContextLost = true;
    mRestoring = false;
    eng::logWarning("web: the WebGL context was lost; the game waits for the browser to give it back");
    tessarix_page_event("context-lost");
    updateBackground();
}

void WebHost::contextRestored()
{
    if (!mContextLost || mRestoring)
        return;
    mRestoring = true;
    std::string paths;
    for (const std::string& path : eng::TextureCache::shared().files())
        paths += path + "\n";
    tessarix_decode_pictures_again(paths.c_str());
}

void WebHost::picturesReady()
{
    if (!mRestoring)
        return; // lost again while the page decoded: the next restore starts over
    mRestoring = false;
    emscripten_webgl_make_context_current(mContext);
    tessarix_enable_gl_extensions(mContext);
    const char* glError = nullptr;
    if (!webgl::FixedFunctionGl::init(&glError)) {
        eng::logError("web: the restored WebGL context refused the drawing shaders (%s); reload the page", glError);
        return;
    }
    mHost.glContextRecreated(&webgl::FixedFunctionGl::procAddress);
    mContextLost = false;
    eng::logInfo("web: the WebGL context is back, with %zu pictures", eng::TextureCache::shared().size());
    tessarix_page_event("context-restored");
    updateBackground();
}

EM_BOOL WebHost::onTouch(int eventType, const EmscriptenTouchEvent* event, void* self)
{
    const eng::TouchPhase phase = eventType == EMSCRIPTEN_EVENT_TOUCHSTART  ? eng::TouchPhase::Began
                                  : eventType == EMSCRIPTEN_EVENT_TOUCHMOVE ? eng::TouchPhase::Moved
                                  : eventType == EMSCRIPTEN_EVENT_TOUCHEND  ? eng::TouchPhase::Ended
                                                                            : eng::TouchPhase::Cancelled;
    static_cast<WebHost*>(self)->touches(phase, *event);
    return EM_TRUE; // no scrolling, zooming or mouse events made from the touch
}

EM_BOOL WebHost::onMouse(int eventType, const EmscriptenMouseEvent* event, void* self)
{
    static_cast<WebHost*>(self)->mouse(eventType, *event);
    return eventType == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}

EM_BOOL WebHost::onWheel(int, const EmscriptenWheelEvent* event, void* self)
{
    static_cast<WebHost*>(self)->wheel(*event);
    return EM_TRUE;
}

EM_BOOL WebHost::onKey(int, const EmscriptenKeyboardEvent* event, void* self)
{
    return static_cast<WebHost*>(self)->keyDown(*event) ? EM_TRUE : EM_FALSE;
}

EM_BOOL WebHost::onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self)
{
    static_cast<WebHost*>(self)->visibility(event->hidden != 0);
    return EM_FALSE;
}

EM_BOOL WebHost::onContext(int eventType, const void*, void* self)
{
    auto* host = static_cast<WebHost*>(self);
    if (eventType == EMSCRIPTEN_EVENT_WEBGLCONTEXTLOST)
        host->contextLost();
    else
        host->contextRestored();
    // Kept on the lost event: without it the browser never restores the context.
    return EM_TRUE;
}

} // namespace web
