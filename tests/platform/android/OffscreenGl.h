#pragma once

// A hidden SDL window with a GLES 1.1 context, made current on the calling thread: the GL
// thread a phone's GLSurfaceView would give the renderer. It can drop its context and make a
// new one, as a phone does when the app's drawing context is lost.
// Never closed: the engine frees its textures in the context at process end, and closing the
// window would unload Mesa before the leak check, which would then charge Mesa's own
// allocations to us.

#include <string>

struct SDL_Window;

namespace androidtest {

class OffscreenGl {
public:
    OffscreenGl() = default;
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    // False with the reason in `error`.
    bool open(int width, int height, std::string& error);
    // The old context and every GL object in it are gone; a new empty one is current.
    bool recreateContext(std::string& error);

private:
    SDL_Window* mWindow = nullptr;
    void* mContext = nullptr;
};

} // namespace androidtest
