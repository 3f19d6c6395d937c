#pragma once

// AndroidHost: the engine's Android side, a thin host around AppHost. The Java renderer owns the
// GL thread and the frame clock there; every call here arrives on that thread with the view's
// GL context current.
// Implements: starting the engine on the first surface (a view of the surface's size, the
// application created and launched) and returning, since Java drives the frames; recovery after
// the GL context was re-created; the logic stepped apart from the drawing, one step per display
// frame timed by the steady clock, each saying whether the stage changed (the view then renders
// on request) and whether more steps are due; drawing the stage when the view asks; touches in
// view pixels; the back and menu keys by their Android key codes; background and foreground. At
// process end the application is shut down (its destructor ends the audio).
// A new surface size (the phone turned, a split screen, a foldable) goes to AppHost::resize.
// Does not implement: assets inside an APK (files are read through FileUtils' asset root), other threads.
// Depends on: AppHost, Director, EGL's proc-address look-up.

#include "engine/director/TouchInput.h"
#include "engine/host/AppHost.h"

#include <chrono>
#include <functional>
#include <vector>

namespace eng {
class Application;
}

namespace android {

class AndroidHost {
public:
    // Android's key codes of the two keys the game reacts to.
    static constexpr int kKeyCodeBack = 4;
    static constexpr int kKeyCodeMenu = 82;

    static AndroidHost& shared();

    AndroidHost(const AndroidHost&) = delete;
    AndroidHost& operator=(const AndroidHost&) = delete;

    // True once the director has a view: the drawing context has existed before.
    bool hasView() const;
    // First surface: a view of the surface's size goes to the director, the application is
    // created and launched (its launch handler runs the first scene), and the call returns.
    // False, with one log line, when it could not start.
    bool run(int widthPixels, int heightPixels, std::function<eng::Application*()> createApplication);
    // After the GL context was re-created: every cached texture is uploaded again and the GL
    // defaults are set again. Scenes and the application stay as they are.
    void restoreAfterContextLoss();
    // The surface has a new size (and the display, where above 0, a new diagonal): the game lays
    // itself out for it at once. Nothing before the start.
    void resize(int widthPixels, int heightPixels, float diagonalInches);

    // What a step reports, as flags; the same numbers as EngineRenderer's STEP_ constants.
    static constexpr int kStepEnded = 1; // the game has ended: the activity should finish
    static constexpr int kStepChanged = 2; // the stage looks different: render a frame
    static constexpr int kStepPending = 4; // actions, timers or a scene change go on: step again
    // One logic frame of the time since the last one (1/60 s for the first after a start or a
    // return from the background), without drawing.
    int step();
    // Draws the stage as it is now, for the view to swap. False once the game has ended.
    bool render();
    // Fingers in view pixels, origin top-left.
    void touches(eng::TouchPhase phase, const std::vector<eng::TouchInput>& touches);
    // True when the key was the game's (back or menu), false for any other key code.
    bool keyDown(int androidKeyCode);
    void enterBackground();
    void enterForeground();

private:
    AndroidHost();
    ~AndroidHost() = default;

    eng::AppHost mHost;
    bool mClockStarted = false;
    std::chrono::steady_clock::time_point mLastFrame;
};

} // namespace android
