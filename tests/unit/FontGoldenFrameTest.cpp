// Text in the three shipped fonts drawn by the software device, compared pixel
// for pixel with a reference picture that a person can read. Set
// KORVANTA_UPDATE_FONT_PICTURE=1 to write the reference from the current code.
#include "app/Application.h"
#include "graphics/Graphics.h"
#include "platform/OffscreenRendering.h"
#include "support/PngImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int width = 480, height = 168;
const std::string reference = std::string(KORVANTA_TEST_DATA) + "/fonts/text_frame.png";

class FontGoldenFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        app = Application::Instance();
        app->graphics = &graphics;
        graphics.direct3D = platform::CreateSoftwareRenderSystem(width, height);
        graphics.presentParameters.backBufferWidth = width;
        graphics.presentParameters.backBufferHeight = height;
        graphics.device = graphics.direct3D->CreateDevice(nullptr, false, false, graphics.presentParameters);
        ASSERT_NE(graphics.device, nullptr);
        graphics.device->SetDeviceStates(false);
        ASSERT_TRUE(graphics.CreateBatchResources());
        ASSERT_TRUE(graphics.LoadFonts());
    }
    void TearDown() override
    {
        graphics.Shutdown();
        app->graphics = nullptr;
    }

    std::vector<uint32_t> DrawFrame()
    {
        const Color background(1, 0.08f, 0.1f, 0.18f);
        graphics.activeColors.background = background;
        const Color colors[3] = {Color(1, 0.95f, 0.95f, 0.9f), Color(1, 1, 0.6f, 0.1f), Color(1, 0.3f, 0.85f, 1)};
        platform::RenderDevice* device = graphics.device;
        device->SetRenderTarget(nullptr);
        device->Clear(Graphics::ColorToD3D(background));
        device->BeginScene();
        graphics.BeginBatch();
        graphics.DrawTextShadowed(graphics.largeBoldFont, Point(8, 6), u"Large bold: Korvanta 1.0", colors[0]);
        graphics.DrawText(graphics.boldFont, Point(8, 30),
                          u" !\"#$%&'()*+,-./0123456789:;<=>?\n"
                          u"@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_\n"
                          u"`abcdefghijklmnopqrstuvwxyz{|}~",
                          colors[0]);
        graphics.DrawTextMulticolor(graphics.uiFont, Point(8, 78),
                                    u"ui: |fps: \x02" u"059.94\x01| |level: \x03" u"-12 dB\x01|", colors);
        graphics.DrawTextTyped(graphics.boldFont, Point(8, 98), u"typed halfway: \x02" u"0123456789", 13, colors);
        graphics.DrawTextMulticolor(graphics.largeBoldFont, Point(8, 120),
                                    u"@ABCDEFGHIJKLMNOPQRSTUVWXYZ\n\x02" u"abcdefghijklmnopqrstuvwxyz\n"
                                    u"\x03" u"0123456789 !\"#$%&'()*+,-./:;<=>?[\\]^_`{|}~",
                                    colors);
        graphics.EndBatch();
        device->EndScene();
        std::vector<uint32_t> pixels(size_t(width) * height);
        auto* readback = dynamic_cast<platform::PixelReadback*>(device);
        if (!readback || !readback->ReadPixels(nullptr, pixels.data()))
            pixels.clear();
        return pixels;
    }

    Application* app = nullptr;
    Graphics graphics;
};

PngImage ToImage(const std::vector<uint32_t>& pixels)
{
    PngImage image;
    image.width = width;
    image.height = height;
    image.rgba.resize(pixels.size() * 4);
    for (size_t i = 0; i < pixels.size(); ++i) {
        image.rgba[4 * i] = uint8_t(pixels[i] >> 16);
        image.rgba[4 * i + 1] = uint8_t(pixels[i] >> 8);
        image.rgba[4 * i + 2] = uint8_t(pixels[i]);
        image.rgba[4 * i + 3] = 255;
    }
    return image;
}

TEST_F(FontGoldenFrame, MatchesTheReferencePicture)
{
    const std::vector<uint32_t> pixels = DrawFrame();
    ASSERT_EQ(pixels.size(), size_t(width) * height);
    const PngImage actual = ToImage(pixels);
    if (std::getenv("KORVANTA_UPDATE_FONT_PICTURE")) {
        ASSERT_TRUE(actual.Write(reference));
        return;
    }
    const std::string actualPath = ::testing::TempDir() + "text_frame.actual.png";
    PngImage expected;
    if (!expected.Read(reference)) {
        actual.Write(actualPath);
        FAIL() << "cannot read " << reference << "; this run's picture is " << actualPath;
    }
    ASSERT_EQ(expected.width, width);
    ASSERT_EQ(expected.height, height);
    int differing = 0;
    for (size_t i = 0; i < actual.rgba.size(); i += 4)
        differing += actual.rgba[i] != expected.rgba[i] || actual.rgba[i + 1] != expected.rgba[i + 1] ||
                     actual.rgba[i + 2] != expected.rgba[i + 2];
    if (differing)
        actual.Write(actualPath);
    EXPECT_EQ(differing, 0) << "pixels differ from " << reference << "; this run's picture is " << actualPath;
}

} // namespace
