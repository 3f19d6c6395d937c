/*
 * Sets up the hidden window and its GLES 1.1 context for the JNI test. The first context is made
 * by the same method that later replaces it, so open must succeed before anyone else calls
 * recreateContext.
 */
#include "OffscreenGl.h"

#include <SDL.h>

namespace androidtest {

bool OffscreenGl::open(int width, int height, std::string& error)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL video: ") + SDL_GetError();
        return false;
    }
    // SDL uses these when it makes the window and the context, so they are set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    mWindow = SDL_CreateWindow("tessarix jni test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!mWindow) {
        error = std::string("window: ") + SDL_GetError();
        return false;
    }
    return recreateContext(error);
}

bool OffscreenGl::recreateContext(std::string& error)
{
    // Skipped on open's call, when no context exists yet.
    if (mContext) {
        SDL_GL_MakeCurrent(mWindow, nullptr);
        SDL_GL_DeleteContext(mContext);
    }
    mContext = SDL_GL_CreateContext(mWindow);
    if (!mContext || SDL_GL_MakeCurrent(mWindow, mContext) != 0) {
        error = std::string("GLES 1.1 context: ") + SDL_GetError();
        return false;
    }
    return true;
}

} // namespace androidtest
