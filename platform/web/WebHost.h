#pragma once

// WebHost: the game in a browser page, a thin host around AppHost, as AndroidHost is on a phone.
// Implements: a WebGL 1 context on the page's canvas, sized to the page in device pixels; the
// display diagonal estimated from the screen's CSS size (a touch screen's CSS pixel is about
// 1/160 inch, a desktop's 1/96), so a phone gets the phone's tile set and layout; the
// browser's animation-frame loop, each frame passing the real time since the last (AppHost
// steps the game in fixed steps from it); touches (every
// finger, each with an id of its own while it is down; moves carry every finger down, as a phone
// reports them); the mouse as one finger, a right-button drag or the wheel as a two-finger pan;
// the desktop window's keys as it maps them (Escape, Backspace as back, F1 and Space as menu, the
// arrows, Enter), with no way out of the game (a page is left by its tab); the page hidden or shown as
// background and foreground; a lost WebGL context kept (the browser may give it back), the game
// in the background while it is gone, and on its return the GL layer set up again, the pictures
// decoded again by the page and uploaded, render textures made again, the frame drawn; the
// engine's log on the console by level; the state dump for tests.
// The page's size followed: a window resized, a phone turned (orientationchange), the visual
// viewport changed, or the device pixel ratio: the canvas's backing store is made the page's size
// in device pixels again and the game is told (AppHost::resize), at the next animation frame,
// which draws the new layout. A turn to portrait goes to the game as any size does (it pauses
// there and says to turn back); the page does not stop its clock.
// Does not implement: several canvases.
// Depends on: AppHost, FixedFunctionGl, emscripten's html5 events.

#include "engine/director/TouchInput.h"
#include "engine/host/AppHost.h"
#include "game/GameApp.h"
#include "platform/web/WebDump.h"

#include <emscripten/html5.h>

#include <map>
#include <string>
#include <vector>

namespace web {

class WebHost {
public:
    static constexpr const char* kCanvas = "#canvas";
    // Touch ids of the mouse's finger and of its two pan fingers; browser fingers start above.
    static constexpr int kMouseFingerId = 0;
    static constexpr int kPanFingerIds[2] = {1, 2};
    static constexpr int kFirstTouchId = 10;
    static constexpr float kPanHalfSpreadCss = 40.0f;

    static WebHost& shared();

    // Starts the engine and the game, launched with `settings`, then returns: the browser calls
    // back for every frame.
    bool start(const GameApp::Settings& settings, std::string& error);

    ViewFacts viewFacts() const;
    std::string dump() const { return WebDump::build(viewFacts()); }
    std::string tileCentre(int column, int row) const { return WebDump::tileCentre(viewFacts(), column, row); }
    // The page has decoded again the pictures a restored context asked for.
    void picturesReady();

private:
    WebHost() = default;

    void frame(double timeMs);
    // The canvas's CSS size and its size in device pixels; false without a canvas to measure.
    bool measureView();
    // When the page's size in device pixels changed: the backing store and the game follow.
    void followViewSize();
    // A new size waits (paused, the page loading) for the packages of another resource set.
    void setFetchingAssets(bool fetching);
    void touches(eng::TouchPhase phase, const EmscriptenTouchEvent& event);
    void mouse(int eventType, const EmscriptenMouseEvent& event);
    void wheel(const EmscriptenWheelEvent& event);
    bool keyDown(const EmscriptenKeyboardEvent& event);
    void visibility(bool hidden);
    // The game is in the background while the page is hidden, the context is lost or a new size's
    // pictures load.
    void updateBackground();
    void contextLost();
    void contextRestored();
    eng::Point toPixels(double cssX, double cssY) const;
    std::vector<eng::TouchInput> panFingers(const eng::Point& centre) const;
    std::vector<eng::TouchInput> browserFingersDown() const;
    void cancelEverything();
    void registerCallbacks();

    static EM_BOOL onFrame(double timeMs, void* self);
    static EM_BOOL onTouch(int eventType, const EmscriptenTouchEvent* event, void* self);
    static EM_BOOL onMouse(int eventType, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL onWheel(int eventType, const EmscriptenWheelEvent* event, void* self);
    static EM_BOOL onKey(int eventType, const EmscriptenKeyboardEvent* event, void* self);
    static EM_BOOL onVisibility(int eventType, const EmscriptenVisibilityChangeEvent* event, void* self);
    static EM_BOOL onContext(int eventType, const void* reserved, void* self);

    eng::AppHost mHost;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE mContext = 0;
    int mPixelWidth = 0;
    int mPixelHeight = 0;
    double mCssWidth = 0.0;
    double mCssHeight = 0.0;
    float mDiagonalInches = 0.0f;
    long mFrames = 0;
    bool mBackground = false; // the game's state: hidden or without a context
    bool mHidden = false;
    // From webglcontextlost until the restored context has every picture again.
    bool mContextLost = false;
    bool mRestoring = false;
    bool mResized = false; // until the first frame drawn at the new size
    bool mFetchingAssets = false; // a new size waits for its resource set's packages
    bool mClockStarted = false;
    bool mDrawnOnce = false;
    double mLastFrameMs = 0.0;
    // Browser touch identifier -> the finger as the game sees it.
    std::map<long, eng::TouchInput> mFingers;
    bool mMouseDown = false;
    bool mMousePanning = false;
    eng::Point mPanCentre;
    // A wheel turn is a short pan: it ends this many frames after the last wheel event.
    int mWheelFramesLeft = 0;
};

} // namespace web
