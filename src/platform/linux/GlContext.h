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
// creates its screen, and keeps it for every later context (a full-screen
// toggle or a resize included): the count is chosen for the largest frame the
// run can show, before the GL library is loaded (the window, the EGL display).
// The user's own LP_NUM_THREADS wins.
inline constexpr const char* softwareRenderThreadsVariable = "LP_NUM_THREADS";
inline constexpr long softwareRenderThreadsDefault = 4;
// The busiest view takes about 10 ns of one core per pixel: a 1280 x 720 frame
// stays near 9 ms, well inside 60 Hz, with no render thread at all; 1920 x 1080
// would not.
inline constexpr long softwareRenderOneThreadPixels = 1280L * 720L;
// 0 (draw on the calling thread) up to that size, otherwise four, at most the cores.
long SoftwareRenderThreads(long largestFramePixels, long cores);
void DefaultSoftwareRenderThreads(long largestFramePixels);

// A 3.3 core context on an SDL window made with SDL_WINDOW_OPENGL; null when
// none can be created.
GlContext* CreateSdlGlContext(void* sdlWindow);
// A 3.3 core context with no surface (EGL, Mesa's surfaceless platform).
GlContext* CreateSurfacelessGlContext(long largestFramePixels);

} // namespace platform
