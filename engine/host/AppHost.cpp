/*
 * Starts, drives and stops the engine on behalf of a host. start() attaches GL, then sets up the
 * renderer, the director and the application; frames, input and background changes are passed
 * straight on; shutdown() takes everything apart while GL is still attached. The director, texture
 * cache and audio engine are shared objects that outlive a run, so leftovers are cleared between
 * one start and the next.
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
    // A running application is ended first, even if the new config is then refused.
    shutdown();
    if (!config.glLoader || !config.createApplication) {
        error = "the host gave no GL loader or no application to start";
        return false;
    }
    // Must come before launch(), because Texture2D cannot create a texture without a current
    // context.
    GlContext::attach(config.glLoader);
    mRenderer = std::make_unique<GlesRenderer>(config.pixelWidth, config.pixelHeight);

    Director& director = Director::shared();
    director.reset();
    director.setWinSize(Size(static_cast<float>(config.pixelWidth), static_cast<float>(config.pixelHeight)));
    // The director gets a plain pointer while mRenderer keeps ownership, so shutdown() sets it to
    // null before freeing the renderer.
    director.setRenderer(mRenderer.get());
    AudioEngine::shared().clearJournal();

    mApplication.reset(config.createApplication());
    // A null application and a failed launch are treated alike: shutdown() undoes the setup above,
    // leaving the host ready for another start().
    if (!mApplication || !mApplication->launch()) {
        shutdown();
        error = "the application did not launch";
        return false;
    }
    return true;
}

void AppHost::frame(float dtSeconds)
{
    Director::shared().mainLoop(dtSeconds);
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
}

void AppHost::key(Key key)
{
    Director::shared().handleKey(key);
}

void AppHost::enterBackground()
{
    // There is no application before start() or after shutdown(), and the host may still report
    // such changes then.
    if (mApplication)
        mApplication->applicationDidEnterBackground();
}

void AppHost::enterForeground()
{
    if (mApplication)
        mApplication->applicationWillEnterForeground();
}

void AppHost::glContextRecreated(GlProcLoader loader)
{
    if (!mRenderer)
        return;
    // The new loader has to be attached before the textures upload again, since their reload makes
    // GL calls.
    GlContext::attach(loader);
    mRenderer->resetState();
    TextureCache::shared().reloadAllTextures();
}

void AppHost::shutdown()
{
    // Makes repeated calls harmless, such as the destructor's after an explicit shutdown().
    if (!mRenderer && !mApplication)
        return;
    Director& director = Director::shared();
    // Scenes first, while the GL context still exists for the textures they free.
    director.reset();
    mApplication.reset();
    director.setRenderer(nullptr);
    // Emptied before GlContext::detach(), because a texture deletes its GL name only while a
    // context is current.
    TextureCache::shared().removeAll();
    mRenderer.reset();
    GlContext::detach();
}

} // namespace eng
