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

// Mesa's software rasterizer reads its thread count once, when the driver
// creates its screen: this sets the program's default (at most the cores)
// unless the user set one, so it must run before the GL library is loaded
// (the window, the EGL display).
inline constexpr const char* softwareRenderThreadsVariable = "LP_NUM_THREADS";
inline constexpr long softwareRenderThreadsDefault = 4;
void DefaultSoftwareRenderThreads();

// A 3.3 core context on an SDL window made with SDL_WINDOW_OPENGL; null when
// none can be created.
GlContext* CreateSdlGlContext(void* sdlWindow);
// A 3.3 core context with no surface (EGL, Mesa's surfaceless platform).
GlContext* CreateSurfacelessGlContext();

} // namespace platform
