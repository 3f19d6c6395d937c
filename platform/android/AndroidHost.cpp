#include "platform/android/AndroidHost.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/gfx/TextureCache.h"

#include <EGL/egl.h>

#include <string>

namespace android {
namespace {

// The view's context is EGL's on a phone.
void* eglLoader(const char* name)
{
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

} // namespace

AndroidHost& AndroidHost::shared()
{
    static AndroidHost host;
    return host;
}

AndroidHost::AndroidHost()
{
    // Made before the host, so they outlive it: its shutdown at process end still uses them.
    eng::AudioEngine::shared();
    eng::TextureCache::shared();
}

bool AndroidHost::hasView() const
{
    return eng::Director::shared().renderer() != nullptr;
}

bool AndroidHost::run(int widthPixels, int heightPixels, std::function<eng::Application*()> createApplication)
{
    eng::AppHost::Config config;
    config.glLoader = eglLoader;
    config.pixelWidth = widthPixels;
    config.pixelHeight = heightPixels;
    config.createApplication = std::move(createApplication);
    std::string error;
    if (!mHost.start(config, error)) {
        eng::logError("android: the engine did not start: %s", error.c_str());
        return false;
    }
    // The view swaps after every frame it asks for, so the director never draws by itself:
    // step() says when the stage changed and the view asks for a frame then.
    eng::Director::shared().setDrawsEveryFrame(false);
    mClockStarted = false;
    return true;
}

void AndroidHost::restoreAfterContextLoss()
{
    mHost.glContextRecreated(eglLoader);
    eng::Director::shared().markStageChanged();
}

void AndroidHost::resize(int widthPixels, int heightPixels, float diagonalInches)
{
    if (mHost.isStarted())
        mHost.resize(widthPixels, heightPixels, diagonalInches);
}

int AndroidHost::step()
{
    if (!mHost.isStarted())
        return 0;
    if (mHost.hasEnded())
        return kStepEnded;
    const auto now = std::chrono::steady_clock::now();
    const float dt = mClockStarted ? std::chrono::duration<float>(now - mLastFrame).count() : 1.0f / 60.0f;
    mClockStarted = true;
    mLastFrame = now;
    mHost.frame(dt);
    if (mHost.hasEnded())
        return kStepEnded;
    const eng::Director& director = eng::Director::shared();
    int flags = 0;
    if (director.needsRedraw())
        flags |= kStepChanged;
    if (director.hasPendingWork())
        flags |= kStepPending;
    return flags;
}

bool AndroidHost::render()
{
    if (mHost.hasEnded())
        return false;
    if (mHost.isStarted())
        eng::Director::shared().drawNow();
    return true;
}

void AndroidHost::touches(eng::TouchPhase phase, const std::vector<eng::TouchInput>& touches)
{
    mHost.touches(phase, touches);
}

bool AndroidHost::keyDown(int androidKeyCode)
{
    switch (androidKeyCode) {
    case kKeyCodeBack: mHost.key(eng::Key::Back); return true;
    case kKeyCodeMenu: mHost.key(eng::Key::Menu); return true;
    default: return false;
    }
}

void AndroidHost::enterBackground()
{
    mHost.enterBackground();
}

void AndroidHost::enterForeground()
{
    // The time away is no frame time.
    mClockStarted = false;
    mHost.enterForeground();
    eng::Director::shared().markStageChanged();
}

} // namespace android
