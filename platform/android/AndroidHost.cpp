#include "platform/android/AndroidHost.h"

#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/gfx/GlesRenderer.h"
#include "engine/gfx/TextureCache.h"

namespace android {

AndroidHost& AndroidHost::shared()
{
    // Never destroyed: the process ends with the activity, and the director may still point at
    // the view while other statics go.
    static AndroidHost* const host = new AndroidHost();
    return *host;
}

AndroidHost::AndroidHost() = default;
AndroidHost::~AndroidHost() = default;

bool AndroidHost::hasView() const
{
    return eng::Director::shared().renderer() != nullptr;
}

void AndroidHost::attachView(int widthPixels, int heightPixels)
{
    mView = std::make_unique<eng::GlesRenderer>(widthPixels, heightPixels);
    eng::Director& director = eng::Director::shared();
    director.setWinSize(eng::Size(static_cast<float>(widthPixels), static_cast<float>(heightPixels)));
    director.setRenderer(mView.get());
}

void AndroidHost::restoreAfterContextLoss()
{
    eng::TextureCache::shared().reloadAllTextures();
    if (mView)
        mView->resetState();
}

bool AndroidHost::run()
{
    eng::Application* application = eng::Application::shared();
    if (!application) {
        eng::logError("android: no application object to run; create it before running the engine");
        return false;
    }
    mClockStarted = false;
    if (!application->launch()) {
        eng::logError("android: the application did not launch");
        return false;
    }
    return true;
}

bool AndroidHost::frame()
{
    eng::Director& director = eng::Director::shared();
    const auto now = std::chrono::steady_clock::now();
    const float dt = mClockStarted ? std::chrono::duration<float>(now - mLastFrame).count() : 1.0f / 60.0f;
    mClockStarted = true;
    mLastFrame = now;
    if (!director.hasEnded())
        director.mainLoop(dt);
    return !director.hasEnded();
}

void AndroidHost::touches(eng::TouchPhase phase, const std::vector<eng::TouchInput>& touches)
{
    eng::Director::shared().handleTouches(phase, touches);
}

bool AndroidHost::keyDown(int androidKeyCode)
{
    switch (androidKeyCode) {
    case kKeyCodeBack:
        eng::Director::shared().handleKey(eng::Key::Back);
        return true;
    case kKeyCodeMenu:
        eng::Director::shared().handleKey(eng::Key::Menu);
        return true;
    default:
        return false;
    }
}

void AndroidHost::enterBackground()
{
    if (eng::Application* application = eng::Application::shared())
        application->applicationDidEnterBackground();
}

void AndroidHost::enterForeground()
{
    // The time away is no frame time.
    mClockStarted = false;
    if (eng::Application* application = eng::Application::shared())
        application->applicationWillEnterForeground();
}

} // namespace android
