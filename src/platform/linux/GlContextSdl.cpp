/*
 * Creates an OpenGL 3.3 core context on an existing SDL window and wraps the SDL calls that work
 * on it. The context belongs to the object and is deleted with it; the window stays the caller's
 * and must outlive it.
 */
#include "platform/linux/GlContext.h"
#include "platform/linux/GlDriverPreload.h"

#include <SDL.h>

namespace platform {

namespace {

class SdlGlContext : public GlContext {
public:
    SdlGlContext(SDL_Window* window, SDL_GLContext context) : window(window), context(context) {}
    ~SdlGlContext() override
    {
        SDL_GL_MakeCurrent(window, nullptr);
        SDL_GL_DeleteContext(context);
    }
    bool MakeCurrent() override { return SDL_GL_MakeCurrent(window, context) == 0; }
    bool HasWindow() const override { return true; }
    // The size is in pixels, which can exceed the window's size in screen units on a high-density
    // display.
    void WindowSize(int* width, int* height) const override { SDL_GL_GetDrawableSize(window, width, height); }
    void SwapBuffers() override { SDL_GL_SwapWindow(window); }
    // Xvfb refuses every interval; the frame pacer then holds the rate.
    void SetSwapInterval(int interval) override { SDL_GL_SetSwapInterval(interval); }

private:
    SDL_Window* window;
    SDL_GLContext context;
};

} // namespace

GlContext* CreateSdlGlContext(void* sdlWindow)
{
    SDL_Window* window = static_cast<SDL_Window*>(sdlWindow);
    if (!window || !(SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL))
        return nullptr;
    // SDL applies these attributes to the next context it creates, so they have to be set before
    // the call.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    // Runs before the null test so that it happens on failure as well.
    EndGlDriverPreload();
    if (!context)
        return nullptr;
    return new SdlGlContext(window, context);
}

} // namespace platform
