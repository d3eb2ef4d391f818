// The window's driver preload shares the process's one surfaceless EGL
// display with the headless devices: a device already drawing keeps drawing
// after the preload has come and gone.
#include "platform/linux/GlDriverPreload.h"
#include "support/TestDevices.h"

#include <epoxy/egl.h>
#include <gtest/gtest.h>

namespace {

TEST(GlDriverPreload, AHeadlessDeviceKeepsItsDisplay)
{
    TestDevice before;
    if (!before.Create(DeviceKind::OpenGL, 4, 2))
        GTEST_SKIP() << "no OpenGL device";
    platform::StartGlDriverPreload();
    platform::FinishGlDriverPreload();
    platform::EndGlDriverPreload();
    // Still initialised: a terminated display would take the device's context with it.
    EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EXPECT_NE(eglQueryString(display, EGL_VENDOR), nullptr);
    TestDevice after;
    ASSERT_TRUE(after.Create(DeviceKind::OpenGL, 4, 2));
    for (TestDevice* d : {&before, &after}) {
        ASSERT_TRUE(d->device->Clear(0xFF336699u));
        EXPECT_EQ(d->Read(), std::vector<uint32_t>(8, 0xFF336699u));
    }
}

} // namespace
