#pragma once

// The OpenGL context the device draws with: on the program's SDL window, or
// without any surface for headless rendering.
namespace platform {

class GlContext {
public:
    virtual ~GlContext() = default;
    virtual bool MakeCurrent() = 0;
    // False for a context that has no window to show frames in.
    virtual bool HasWindow() const = 0;
    virtual void WindowSize(int* width, int* height) const = 0;
    virtual void SwapBuffers() = 0;
    virtual void SetSwapInterval(int interval) = 0;
};

// A 3.3 core context on an SDL window made with SDL_WINDOW_OPENGL; null when
// none can be created.
GlContext* CreateSdlGlContext(void* sdlWindow);
// A 3.3 core context with no surface (EGL, Mesa's surfaceless platform).
GlContext* CreateSurfacelessGlContext();

} // namespace platform
