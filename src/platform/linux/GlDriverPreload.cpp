#include "platform/linux/GlDriverPreload.h"

#include <epoxy/egl.h>

#include <thread>

namespace platform {

namespace {

std::thread preload;
EGLDisplay preloadDisplay = EGL_NO_DISPLAY;

void LoadDriver()
{
    if (!epoxy_has_egl() || !epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
        return;
    // The process has one surfaceless display: one already in use by a
    // headless device is left as it is, now and at the end.
    EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || eglQueryString(display, EGL_VENDOR))
        return;
    eglGetError();
    EGLint major = 0, minor = 0;
    if (eglInitialize(display, &major, &minor))
        preloadDisplay = display;
}

} // namespace

void StartGlDriverPreload()
{
    if (!preload.joinable() && preloadDisplay == EGL_NO_DISPLAY)
        preload = std::thread(LoadDriver);
}

void FinishGlDriverPreload()
{
    if (preload.joinable())
        preload.join();
}

void EndGlDriverPreload()
{
    FinishGlDriverPreload();
    if (preloadDisplay != EGL_NO_DISPLAY)
        eglTerminate(preloadDisplay);
    preloadDisplay = EGL_NO_DISPLAY;
}

} // namespace platform
