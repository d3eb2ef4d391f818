// Graphics on the real devices: the start-up steps pass on the software and
// the OpenGL device, and the batch's primitives land on the expected pixels
// (the borderless window's frame ring, a half-alpha fill, the previous
// picture copied opaque from a render target).
#include "support/GraphicsFixture.h"
#include "support/TestDevices.h"

#include <gtest/gtest.h>

namespace {

// One size for the window, the render system and the readback, so the checks on Width(), Height()
// and the pixel count all compare with the same numbers.
constexpr int W = 64, H = 40;

class RenderDeviceGraphicsTest : public GraphicsFixture, public testing::WithParamInterface<DeviceKind> {
protected:
    void SetUp() override
    {
        GraphicsFixture::SetUp();
        window.width = W;
        window.height = H;
    }

    // The caller owns the returned system; the test hands it straight to Initialize.
    platform::RenderSystem* System() const
    {
        return GetParam() == DeviceKind::Software ? platform::CreateSoftwareRenderSystem(W, H)
                                                  : platform::CreateHeadlessRenderSystem(W, H);
    }

    // Comes back empty when the device has no PixelReadback or the read fails, so the caller's
    // size check stops the test before any pixel is indexed.
    std::vector<uint32_t> BackBuffer()
    {
        std::vector<uint32_t> pixels(W * H);
        auto* readback = dynamic_cast<platform::PixelReadback*>(graphics->device);
        if (!readback || !readback->ReadPixels(nullptr, pixels.data()))
            pixels.clear();
        return pixels;
    }
};

TEST_P(RenderDeviceGraphicsTest, StartUpStepsSucceedAndPrimitivesDrawTheExpectedPixels)
{
    // Only a missing OpenGL context skips the test; any other failed step, or a failure of the
    // software device, is a real failure.
    if (!graphics->Initialize(System(), &window)) {
        if (GetParam() == DeviceKind::OpenGL && LastError() == u"Failed to create the Direct3D device.")
            GTEST_SKIP() << "no OpenGL 3.3 core context could be created (EGL surfaceless on Mesa)";
        FAIL() << "Initialize: " << std::string(LastError().begin(), LastError().end());
    }
    ASSERT_EQ(graphics->Width(), W);
    ASSERT_EQ(graphics->Height(), H);
    ASSERT_TRUE(graphics->CreateRenderTargets());
    ASSERT_TRUE(graphics->CreateBatchResources());
    const uint32_t background = Graphics::ColorToD3D(graphics->activeColors.background) | 0xFF000000u;

    platform::RenderDevice* device = graphics->device;
    ASSERT_TRUE(device->SetRenderTarget(nullptr));
    // Magenta shows up as a mismatch wherever the copied picture leaves a pixel uncovered.
    ASSERT_TRUE(device->Clear(0xFFFF00FFu));
    ASSERT_TRUE(device->BeginScene());
    ASSERT_TRUE(graphics->BeginBatch());
    // The previous picture: the render target still holds its fill.
    graphics->DrawTextureAt(graphics->renderTargets[1], Point(0, 0), Color(1, 1, 1, 1));
    // The queued copy reaches the device at the flush, so blending must be off by then and on
    // again before the half-alpha fill is drawn.
    device->SetAlphaBlendEnable(false);
    ASSERT_TRUE(graphics->FlushBatch());
    device->SetAlphaBlendEnable(true);
    graphics->FillRect(Rect(10, 10, 20, 18), Color(0.5f, 1, 1, 1));
    // Color takes alpha first, and 0.2 * 255 = 51 gives the 0xFF333333 expected below. The
    // one-pixel bars lie outside the rectangle, in columns 0 and 63 and rows 0 and 39.
    graphics->DrawFrame(Rect(1, 1, W - 1, H - 1), 1, Color(1, 0.2f, 0.2f, 0.2f), 15);
    graphics->EndBatch();
    ASSERT_TRUE(device->EndScene());
    ASSERT_TRUE(device->Present());

    const std::vector<uint32_t> pixels = BackBuffer();
    ASSERT_EQ(pixels.size(), size_t(W * H));
    // 0.5 becomes alpha 127 on the way to the device.
    const double a = 127.0 / 255.0;
    // White at alpha 127 over a channel of 100 is 127 + 50.2 = 177.2, and adding 0.5 before the
    // cast rounds it to 177.
    auto blend = [&](int shift) { return uint32_t(255 * a + ((background >> shift) & 255) * (1 - a) + 0.5); };
    const uint32_t fill = 0xFF000000u | blend(16) << 16 | blend(8) << 8 | blend(0);
    // The tolerance is for the blended fill alone; the ring and the copied picture must match
    // exactly on both devices.
    const int tolerance = GetParam() == DeviceKind::Software ? 0 : 1;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const uint32_t got = pixels[y * W + x];
            if (x == 0 || y == 0 || x == W - 1 || y == H - 1)
                ASSERT_EQ(got, 0xFF333333u) << "ring at " << x << ", " << y;
            else if (x >= 10 && x < 20 && y >= 10 && y < 18)
                ASSERT_LE(ChannelDistance(got, fill), tolerance) << "fill at " << x << ", " << y;
            else
                ASSERT_EQ(got, background) << "previous picture at " << x << ", " << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Devices, RenderDeviceGraphicsTest, testing::Values(DeviceKind::Software, DeviceKind::OpenGL),
                         [](const testing::TestParamInfo<DeviceKind>& info) { return DeviceKindName(info.param); });

} // namespace
