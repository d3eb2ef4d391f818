/*
 * Creates an OpenGL 3.3 core context that has no surface, so drawing can only go to framebuffer
 * objects. The factory checks for EGL support, opens the display and creates the context,
 * returning null if a step fails. The object then holds display and context, and its window
 * methods do nothing or report size 0.
 */
#include "platform/linux/GlContext.h"

#include <epoxy/egl.h>

namespace platform {

namespace {

class SurfacelessGlContext : public GlContext {
public:
    SurfacelessGlContext(EGLDisplay display, EGLContext context) : display(display), context(context) {}
    ~SurfacelessGlContext() override
    {
        // A context that is still current would only be marked for deletion, so it is released
        // first.
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display, context);
        // The display stays initialised: it is one per process, shared by
        // every headless device, and terminating it unloads the driver.
    }
    bool MakeCurrent() override { return eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context); }
    bool HasWindow() const override { return false; }
    void WindowSize(int* width, int* height) const override { *width = *height = 0; }
    void SwapBuffers() override {}
    void SetSwapInterval(int) override {}

private:
    EGLDisplay display;
    EGLContext context;
};

} // namespace

GlContext* CreateSurfacelessGlContext(long largestFramePixels)
{
    // Asking without a display lists the client extensions, which must be known before a platform
    // display is requested.
    if (!epoxy_has_egl() || !epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
        return nullptr;
    // Has to come before eglInitialize, which loads the driver that reads the setting.
    DefaultSoftwareRenderThreads(largestFramePixels);
    EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY)
        return nullptr;
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor))
        return nullptr;
    const EGLint attributes[] = {
        EGL_CONTEXT_MAJOR_VERSION,           3,       EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    EGLContext context = EGL_NO_CONTEXT;
    // The first extension allows a current context without a surface, the second one without a
    // config. EGL starts out bound to OpenGL ES, hence eglBindAPI.
    if (epoxy_has_egl_extension(display, "EGL_KHR_surfaceless_context") &&
        epoxy_has_egl_extension(display, "EGL_KHR_no_config_context") && eglBindAPI(EGL_OPENGL_API))
        context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT) {
        eglTerminate(display);
        return nullptr;
    }
    return new SurfacelessGlContext(display, context);
}

} // namespace platform
