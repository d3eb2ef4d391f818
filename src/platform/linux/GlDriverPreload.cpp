#include "platform/linux/GlDriverPreload.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <thread>

namespace platform {

namespace {

std::thread preload;
Display* preloadDisplay = nullptr;
void* glLibrary = nullptr;

// SDL picks X11 unless told otherwise; a Wayland session without X has no
// GLX driver to warm.
bool WantsGlx()
{
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && *driver && std::strcmp(driver, "x11") != 0)
        return false;
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

void LoadDriver()
{
    glLibrary = dlopen("libGL.so.1", RTLD_NOW | RTLD_GLOBAL);
    if (!glLibrary)
        return;
    using QueryExtensions = const char* (*)(Display*, int);
    auto query = reinterpret_cast<QueryExtensions>(dlsym(glLibrary, "glXQueryExtensionsString"));
    preloadDisplay = XOpenDisplay(nullptr);
    if (query && preloadDisplay)
        query(preloadDisplay, DefaultScreen(preloadDisplay));
}

} // namespace

void StartGlDriverPreload()
{
    if (preload.joinable() || !WantsGlx())
        return;
    // Two threads each with their own connection.
    XInitThreads();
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
    if (preloadDisplay)
        XCloseDisplay(preloadDisplay);
    preloadDisplay = nullptr;
    if (glLibrary)
        dlclose(glLibrary);
    glLibrary = nullptr;
}

} // namespace platform
