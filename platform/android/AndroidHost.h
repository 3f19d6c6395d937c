#pragma once

// AndroidHost: the engine's Android side. The Java renderer owns the GL thread and the frame
// clock there; every call here arrives on that thread with the GL context current.
// Implements: the view (a GLES 1.1 renderer the size of the surface) attached to the director,
// recovery after the GL context was re-created, launching the shared application and returning
// (Java drives the frames), one frame per call timed by the steady clock, touches in view
// pixels, the back and menu keys by their Android key codes, background and foreground.
// Does not implement: resizing an attached view (the surface keeps the device's size), assets
// inside an APK (files are read through FileUtils' asset root), attaching other threads.
// Depends on: Director, GlesRenderer, TextureCache, Application.

#include "engine/director/TouchInput.h"

#include <chrono>
#include <memory>
#include <vector>

namespace eng {
class GlesRenderer;
}

namespace android {

class AndroidHost {
public:
    // Android's key codes for the two keys the game reacts to.
    static constexpr int kKeyCodeBack = 4;
    static constexpr int kKeyCodeMenu = 82;

    static AndroidHost& shared();

    AndroidHost(const AndroidHost&) = delete;
    AndroidHost& operator=(const AndroidHost&) = delete;

    // True once a view is attached to the director: the drawing context has existed before.
    bool hasView() const;
    // First surface: a renderer of the surface's size becomes the director's view.
    void attachView(int widthPixels, int heightPixels);
    // After the GL context was re-created: every cached texture is uploaded again and the
    // renderer's GL defaults are set again. Scenes and the application stay as they are.
    void restoreAfterContextLoss();
    // Launches the shared application, whose launch handler runs the first scene, and returns.
    // False when there is no application or it did not launch.
    bool run();

    // One frame of the time since the last one (1/60 s for the first after a start or a return
    // from the background). False once the director has ended: the activity should finish.
    bool frame();
    // Fingers in view pixels, origin top-left.
    void touches(eng::TouchPhase phase, const std::vector<eng::TouchInput>& touches);
    // True when the key was the game's (back or menu), false for any other key code.
    bool keyDown(int androidKeyCode);
    void enterBackground();
    void enterForeground();

    eng::GlesRenderer* view() const { return mView.get(); }

private:
    AndroidHost();
    ~AndroidHost();

    std::unique_ptr<eng::GlesRenderer> mView;
    bool mClockStarted = false;
    std::chrono::steady_clock::time_point mLastFrame;
};

} // namespace android
