// Text in the three shipped fonts compared with a reference picture that a
// person can read. The software device must match it pixel for pixel, Mesa's
// OpenGL within rounding. KORVANTA_UPDATE_FONT_PICTURE=1 writes the reference
// from the software device.
#include "graphics/Graphics.h"
#include "platform/OffscreenRendering.h"
#include "platform/linux/GlHeadless.h"
#include "support/FontScene.h"
#include "support/PictureAgreement.h"
#include "support/PngImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int width = scenes::FontSceneWidth, height = scenes::FontSceneHeight;
const std::string reference = std::string(KORVANTA_TEST_DATA) + "/fonts/text_frame.png";

// One device to test. Its name also goes into the file name of a picture that does not match, so
// the two devices do not overwrite each other's.
struct FrameDevice {
    const char* name;
    platform::RenderSystem* (*create)(int width, int height);
    bool exact; // else within rounding
};

std::ostream& operator<<(std::ostream& out, const FrameDevice& d) { return out << d.name; }

std::vector<uint32_t> Packed(const PngImage& image)
{
    // Packs the bytes as 0xRRGGBB and leaves alpha out, so only colours are compared: 255, 128, 0
    // becomes 0xFF8000.
    std::vector<uint32_t> pixels(image.rgba.size() / 4);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint32_t(image.rgba[4 * i]) << 16 | uint32_t(image.rgba[4 * i + 1]) << 8 | image.rgba[4 * i + 2];
    return pixels;
}

class FontGoldenFrame : public ::testing::TestWithParam<FrameDevice> {
protected:
    // Each step needs the one before: the size must be in the parameters before the device is
    // created from them, and the batch resources and the fonts need the device. A failed assertion
    // ends the sequence there.
    void SetUp() override
    {
        graphics.direct3D = GetParam().create(width, height);
        ASSERT_NE(graphics.direct3D, nullptr);
        graphics.presentParameters.backBufferWidth = width;
        graphics.presentParameters.backBufferHeight = height;
        graphics.device = graphics.direct3D->CreateDevice(nullptr, false, false, graphics.presentParameters);
        ASSERT_NE(graphics.device, nullptr) << "no " << GetParam().name << " device";
        graphics.device->SetDeviceStates(false);
        ASSERT_TRUE(graphics.CreateBatchResources());
        ASSERT_TRUE(graphics.LoadFonts());
    }
    // Also runs after a SetUp that stopped half way, so Shutdown meets a graphics object with only
    // some of its parts.
    void TearDown() override { graphics.Shutdown(); }

    // The frame as an opaque RGBA picture; empty when it cannot be read back.
    PngImage DrawFrame()
    {
        scenes::DrawFontScene(graphics);
        std::vector<uint32_t> pixels(size_t(width) * height);
        PngImage image;
        // Reading pixels back is an interface of its own. A device without it gives null here, and
        // the caller gets the empty picture.
        auto* readback = dynamic_cast<platform::PixelReadback*>(graphics.device);
        if (!readback || !readback->ReadPixels(nullptr, pixels.data()))
            return image;
        image.width = width;
        image.height = height;
        image.rgba.resize(pixels.size() * 4);
        for (size_t i = 0; i < pixels.size(); ++i) {
            // The device's pixels hold red in bits 16 to 23, green in 8 to 15 and blue in the
            // lowest byte. Their alpha is replaced by 255, so the saved picture is opaque whatever
            // the target held there.
            image.rgba[4 * i] = uint8_t(pixels[i] >> 16);
            image.rgba[4 * i + 1] = uint8_t(pixels[i] >> 8);
            image.rgba[4 * i + 2] = uint8_t(pixels[i]);
            image.rgba[4 * i + 3] = 255;
        }
        return image;
    }

    Graphics graphics;
};

TEST_P(FontGoldenFrame, MatchesTheReferencePicture)
{
    const PngImage actual = DrawFrame();
    // An empty picture has a different width, so a failed read stops here and is not compared.
    ASSERT_EQ(actual.width, width) << "no picture read back";
    // Only the exact device may write the reference; with the variable set, the OpenGL run still
    // compares. Being set is enough, its value is not looked at.
    if (GetParam().exact && std::getenv("KORVANTA_UPDATE_FONT_PICTURE")) {
        ASSERT_TRUE(actual.Write(reference));
        return;
    }
    const std::string actualPath = ::testing::TempDir() + "text_frame." + GetParam().name + ".png";
    PngImage expected;
    if (!expected.Read(reference)) {
        // The picture is saved even without a reference, so that a person can look at what was
        // drawn.
        actual.Write(actualPath);
        FAIL() << "cannot read " << reference << "; this run's picture is " << actualPath;
    }
    // The comparison is given a single width for both pictures, so their sizes must agree before
    // it runs.
    ASSERT_EQ(expected.width, width);
    ASSERT_EQ(expected.height, height);
    const PictureAgreement agreement = ComparePictures(Packed(expected), Packed(actual), width);
    // For the software device one differing pixel is a failure; the other device is held to the
    // tolerance that the agreement itself defines.
    const bool matches = GetParam().exact ? agreement.differing == 0 : agreement.Holds();
    if (!matches)
        actual.Write(actualPath);
    EXPECT_TRUE(matches) << "the picture differs from " << reference << ": " << agreement.Describe()
                         << "; this run's picture is " << actualPath;
}

INSTANTIATE_TEST_SUITE_P(Devices, FontGoldenFrame,
                         ::testing::Values(FrameDevice{"software", platform::CreateSoftwareRenderSystem, true},
                                           FrameDevice{"opengl", platform::CreateHeadlessRenderSystem, false}));

} // namespace
