// "/fsaa": OpenGL offers one quality level of multisampling and smooths the
// edges of the back buffer with it; the software device offers none.
#include "support/DeviceScenes.h"
#include "support/TestDevices.h"

#include <gtest/gtest.h>

namespace {

constexpr int W = 32, H = 32;

struct Coverage {
    int black = 0, white = 0, between = 0;
};

// A white square turned by 30 degrees on black, counted by grey level.
bool DrawTurnedSquare(bool multisample, Coverage* coverage)
{
    TestDevice test;
    if (!test.Create(DeviceKind::OpenGL, W, H, multisample))
        return false;
    platform::RenderDevice* device = test.device.get();
    device->SetBatchStates();
    device->Clear(0xFF000000u);
    std::vector<platform::Vertex> v;
    scenes::AddRotatedQuad(&v, 6, 6, 26, 26, 0xFFFFFFFFu, 0.5236f);
    scenes::Submit(device, v);
    device->Present();
    for (uint32_t p : test.Read()) {
        const uint32_t red = (p >> 16) & 255;
        if (red == 0)
            ++coverage->black;
        else if (red == 255)
            ++coverage->white;
        else
            ++coverage->between;
    }
    return true;
}

TEST(RenderDeviceMultisampleTest, OpenGLSmoothsEdgesOnlyWithMultisampling)
{
    Coverage plain, smoothed;
    if (!DrawTurnedSquare(false, &plain))
        GTEST_SKIP() << "no OpenGL 3.3 core context could be created (EGL surfaceless on Mesa)";
    ASSERT_TRUE(DrawTurnedSquare(true, &smoothed));
    EXPECT_EQ(plain.between, 0) << "single-sampled pixels are in or out";
    EXPECT_GT(smoothed.between, 20) << "the four edges get partly covered pixels";
    // The area stays the same: 400 pixels of square, half of each edge pixel.
    EXPECT_NEAR(plain.white, 400, 20);
    EXPECT_GT(smoothed.white, 300);
    EXPECT_GT(smoothed.black, W * H - 500);
}

TEST(RenderDeviceMultisampleTest, OneQualityLevelOnOpenGLNoneOnTheSoftwareDevice)
{
    uint32_t levels = 0;
    std::unique_ptr<platform::RenderSystem> gl(platform::CreateHeadlessRenderSystem(W, H));
    ASSERT_TRUE(gl->CheckMultiSample(true, &levels));
    EXPECT_EQ(levels, 1u);
    std::unique_ptr<platform::RenderSystem> software(platform::CreateSoftwareRenderSystem(W, H));
    EXPECT_FALSE(software->CheckMultiSample(true, &levels));
}

} // namespace
